#pragma once

// What the program's HEVC and AV1 decoders for libheif share: their answers, the planes they hand libheif,
// the colours the stream gives. For HevcCodec.cpp and Av1Codec.cpp only.
#include "HeifCodecs.h"

#include <QtGlobal>

#include <libheif/heif.h>

#include <cstdint>

namespace HeifCodecs {

// Above libheif's own decoders of both formats.
inline constexpr int Priority = 200;
// Neither side of a picture may exceed this, libheif's own limit.
inline constexpr unsigned LargestSide = 32768;
// A stream of fewer pixels (a grid's tile, a thumbnail) is decoded on the thread libheif calls from:
// libheif decodes a grid's tiles on every core already, and threads of its own would only compete.
inline constexpr qint64 SmallestThreadedStream = 1024 * 1024;

// The messages of libheif's answers: a decoder's own failure says nothing more.
inline constexpr char Ok[] = "Success";
inline constexpr char Failed[] = "";

heif_error success();
heif_error failure(heif_suberror_code code = heif_suberror_Unspecified);
int cores();

// The decoded planes, copied into a picture of libheif's, which then converts its colours, adds its alpha and
// turns it as the file says, as it does for its own decoders' pictures.
heif_error toHeifImage(const Planes &decoded, heif_image **out);
/// The colours the stream gives; a value libheif does not know leaves its default in place.
void setColours(heif_image *image, const Colours &colours);
/// Both decoders decode every stream the same way.
void setStrictDecoding(void *, int);

} // namespace HeifCodecs
