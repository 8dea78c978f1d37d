#pragma once

#include "platform/FileSystem.h"

#include <QDate>
#include <QImage>
#include <QRect>
#include <QSize>

#include <chrono>
#include <optional>

/// A decoded picture, upright, possibly decoded smaller than its own size. An empty picture (from a
/// zero-length file) has a null image and size 0 x 0.
struct Picture
{
    QImage image;
    QSize size; // the picture's own size in pixels, as shown upright; the drawing rule works with it
    FileSystem::FileIdentity source; // the file it was decoded from
    std::optional<QDate> taken = std::nullopt; // the day the photo records it was taken
    std::optional<std::chrono::milliseconds> duration = std::nullopt; // how long a video plays

    bool isEmpty() const { return size.isEmpty(); }
};

namespace PictureLoader {

/// A part of a picture decoded sharp, to paint over the picture enlarged.
struct DecodedRegion
{
    QRect part; // of the picture, in its own pixels upright: what the image covers
    Picture picture; // its image covers the part; its size is the whole picture's
    bool sharpest = false; // the whole picture, as sharp as its file gives: no other view needs a decode
    // The pixels as libjpeg read them, before they were turned upright and scaled: a part of them read at
    // the same reduction is cut from them with the same pixels as read again (cutRegion()). Null when
    // libjpeg did not read the region alone.
    QImage read;
    QRect readPart; // of the picture as stored: what the pixels read cover
    int reduction = 0; // by which libjpeg reduced them as it read
    int turn = 0; // how Qt turns the picture stored upright (QImageIOHandler::Transformations)
};

} // namespace PictureLoader
