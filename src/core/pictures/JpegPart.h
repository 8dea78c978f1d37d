#pragma once

#include "CancellableReader.h"

#include <QImage>
#include <QRect>

#include <optional>

// Reading a part of a JPEG's stored picture with libjpeg alone: the rows above the part are only skipped
// through, the rows below it never read, and of each row only the blocks under the part are turned into
// pixels; a tall part in two bands on two cores. Runs on any thread.
namespace JpegPart {

/// The part, on the 8-pixel grid and within the stored picture, reduced by libjpeg as it reads by the
/// factor (1, 2, 4 or 8), which divides its sides; RGB32, not turned upright. None when libjpeg does not
/// turn the file's colours into RGB itself (CMYK). The file's bytes are given whole; the device tells when
/// the reading is called off. Throws Failure for a file libjpeg cannot read ("JPEG error"), and as soon as
/// the reading is called off.
std::optional<QImage> read(const QByteArray &content, const CancellableReader &device, QRect part,
                           int reduction);

} // namespace JpegPart
