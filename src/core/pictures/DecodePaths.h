#pragma once

#include "Picture.h"
#include "PictureFormats.h"
#include "PreviewFit.h"
#include "Region.h"

#include <QIODevice>

#include <atomic>
#include <functional>
#include <optional>

class CancellableReader;

// The roads from an opened, checked picture file to its picture: Qt's plugins, the libraries of the formats
// Qt does not read, and the small preview a file holds. PictureFile chooses the road; each runs on any
// thread and throws Failure with the text the user is to read.
namespace PictureLoader {

/// A picture file as a decode path reads it: its device at the start, its format, whose signature
/// matched, and the file's identity.
struct OpenedPicture
{
    QIODevice &device;
    const PictureFormats::PictureFormat &format;
    const FileSystem::FileIdentity &identity;
};

/// Decodes with Qt's image plugins, at the size the target needs, the file's orientation applied.
Picture decodeWithQt(const OpenedPicture &file, const PreviewFit::DecodeTarget &target,
                     const std::atomic<bool> *cancelled);

/// Decodes a region of a JPEG with Qt's plugin: the part, widened to the blocks that the file stores it in,
/// at the region's scale, the file's orientation applied. The file's bytes, which libjpeg reads the part
/// from, come from content, given the file's device at its start.
DecodedRegion decodeRegionWithQt(const OpenedPicture &file, const PreviewZoom::Region &region,
                                 const std::atomic<bool> *cancelled,
                                 const std::function<QByteArray(CancellableReader &)> &content);

/// Decodes HEIF, JPEG XL and camera RAW files, and a frame of a video, with their own libraries.
Picture decodeWithLibrary(const OpenedPicture &file, const PreviewFit::DecodeTarget &target,
                          const std::atomic<bool> *cancelled);

/// The thumbnail that a JPEG's EXIF block or a HEIF file holds, upright, with the photo's own size; none
/// when there is none fit to show. Never throws.
std::optional<Picture> embeddedPreviewOf(const OpenedPicture &file);

} // namespace PictureLoader
