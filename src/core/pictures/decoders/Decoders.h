#pragma once

#include "PreviewFit.h"

#include <QByteArrayView>
#include <QDate>
#include <QIODevice>
#include <QImage>
#include <QSize>

#include <atomic>
#include <chrono>
#include <functional>
#include <limits>
#include <optional>

// Decoders of the formats that Qt's image plugins do not read. Each takes the whole file, decodes the
// picture upright at the size the target needs, and throws Failure with the text to show the user.
// They run on any thread and keep no state between calls.
namespace Decoders {

struct Decoded
{
    QImage image; // upright, at the size the target needs (or the picture's own size, if smaller)
    QSize size; // the picture's own size, upright
    std::optional<QDate> taken = std::nullopt; // the day the photo records it was taken
    std::optional<std::chrono::milliseconds> duration = std::nullopt; // how long a video plays
};

/// Called with the picture's own size, upright, and the bytes its decode holds at once, before anything of
/// that size is allocated; throws Failure when the picture may not be decoded (too large for memory, or more
/// than its file can hold).
using SizeCheck = std::function<void(QSize, qint64)>;

/// What a picture of the size takes at four bytes a pixel, as it is handed back; the most a qint64 holds for
/// one whose bytes it cannot count.
inline qint64 pictureBytes(QSize size)
{
    // A file's boxes may claim two sides of two billion: their pixels fit, four bytes each do not.
    const qint64 pixels = qint64(size.width()) * size.height();
    return pixels > std::numeric_limits<qint64>::max() / 4 ? std::numeric_limits<qint64>::max() : pixels * 4;
}

/// HEIF pictures (HEIC from phones, AVIF), read from the device as libheif needs them.
Decoded heif(QIODevice &file, const PreviewFit::DecodeTarget &target, const SizeCheck &check);
/// The thumbnail a HEIF file holds of its picture, upright, with the picture's own size; none when it
/// holds none.
std::optional<Decoded> heifThumbnail(QIODevice &file);
/// JPEG XL pictures.
Decoded jpegXl(QByteArrayView content, const PreviewFit::DecodeTarget &target, const SizeCheck &check);
/// Camera RAW files, read from the device as LibRaw needs them (for a preview, a small part of the file):
/// the embedded preview when it is at least as large as the picture is drawn, else the raw picture
/// decoded at half size.
Decoded cameraRaw(QIODevice &file, const PreviewFit::DecodeTarget &target, const SizeCheck &check);

/// A video's frame from a tenth of the way in (the first that is not black from there, when there is one),
/// upright as its rotation says, with the video's duration and the day it was made. Reads the device as
/// FFmpeg's libraries need it, and stops when the flag is raised or the decode takes too long.
Decoded video(QIODevice &file, const PreviewFit::DecodeTarget &target, const SizeCheck &check,
              const std::atomic<bool> *cancelled);

/// A still WebP picture decoded at the size (its own when empty), as stored, without its orientation; none
/// when it is an animation or cannot be decoded so, which Qt's plugin then decodes, or says why not.
std::optional<QImage> webp(QByteArrayView content, QSize scaledTo);

/// Runs the work on the rows 0 to rows - 1 in bands, one band per core (up to four; a few rows in one band),
/// the last on this thread; returns when all are done. The work is given the first row of its band and the
/// row after its last.
void inRowBands(int rows, const std::function<void(int, int)> &work);

/// The picture scaled to the target's decode size, if it is larger; the own size stays as it was.
QImage scaledFor(QImage image, QSize own, const PreviewFit::DecodeTarget &target);

} // namespace Decoders
