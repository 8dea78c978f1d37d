#pragma once

#include "Decoders.h"

// AVIF pictures, read through libavif with dav1d: dav1d's frame is the only full-size picture the decode
// holds, and its planes are turned into RGB once, at the size the picture is drawn when that is smaller.
// libheif would copy the frame into a picture of its own and convert through full-size planes besides.
namespace AvifDecoder {

/// Whether the file's type box (in its first bytes) names the file AVIF.
bool isAvif(QByteArrayView start);

/// The file's primary picture, upright (cropped, turned and mirrored as its boxes say), read from the device
/// as libavif needs it; throws Failure with the text to show. None for a picture made of others (a grid),
/// and for one whose frame is of another size than its boxes say, which libavif would scale and libheif
/// shows as it is: libheif reads those.
std::optional<Decoders::Decoded> decode(QIODevice &file, const PreviewFit::DecodeTarget &target,
                                        const Decoders::SizeCheck &check);

} // namespace AvifDecoder
