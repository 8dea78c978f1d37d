#pragma once

#include "PreviewFit.h"

#include <QIODevice>
#include <QImage>

#include <libheif/heif.h>

#include <optional>

namespace Decoders {

/// A HEIF picture shown at half its size or smaller, made smaller by a whole factor while its planes become
/// a picture in RGB (from luma and chroma on both cores, or averaged from libheif's red, green and blue),
/// then scaled smoothly the rest of the way: no full-size copy in interleaved RGB is made, nor scaled. None,
/// with no error, for a picture shown larger, or that does not come out in 8 bits at its handle's size: the
/// RGB road decodes those. The file is the one the handle was read from.
std::optional<QImage> shrunkFromPlanes(QIODevice &file, heif_image_handle *handle,
                                       const PreviewFit::DecodeTarget &target, heif_error &error);

} // namespace Decoders
