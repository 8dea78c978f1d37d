#pragma once

#include <QtGlobal>

#include <libheif/heif.h>

#include <cstdint>
#include <functional>

struct heif_decoder_plugin;

// The decoders that libheif hands HEVC and AV1 streams to, run by the program itself: libheif 1.15 decodes
// HEVC with libde265 on one thread, and lets dav1d keep as many frames and threads as it likes.
namespace HeifCodecs {

/// Registers both with libheif, ahead of its own; called once, after heif_init().
void registerDecoders();

/// The two decoders' tables, as registered.
const heif_decoder_plugin &hevcDecoder();
const heif_decoder_plugin &av1Decoder();

/// A decoded picture's planes: luma, then the two chroma planes (none for a grey picture).
struct Planes
{
    int width = 0;
    int height = 0;
    heif_chroma chroma = heif_chroma_420;
    int bits = 8;
    struct Plane
    {
        const uint8_t *data = nullptr;
        qsizetype stride = 0;
        int width = 0;
        int height = 0;
    } planes[3];
};

/// The colours a stream says its pictures are coded in, as ITU-T H.273 numbers them.
struct Colours
{
    int primaries = 2;
    int transfer = 2;
    int matrix = 2;
    bool fullRange = false;
};

/// While one lives, the HEVC decoder offers each picture it decodes on this thread to the function first; a
/// picture the function takes (it returns true) goes no further, and libheif's decode of it fails. libheif
/// 1.15 turns every picture it decodes into RGB at full size, and back when the planes are asked for: a
/// caller that only wants the planes takes them here. Grid tiles, which libheif decodes on threads of its
/// own, are not offered.
class PicturesOffered
{
public:
    using Taker = std::function<bool(const Planes &, const Colours &)>;
    explicit PicturesOffered(Taker taker);
    ~PicturesOffered();
    PicturesOffered(const PicturesOffered &) = delete;
    PicturesOffered &operator=(const PicturesOffered &) = delete;

    /// Whether the function took a picture.
    bool taken() const { return m_taken; }
    /// Called by the HEVC decoder: whether a function offered on this thread took the picture.
    static bool offer(const Planes &planes, const Colours &colours);

private:
    Taker m_taker;
    PicturesOffered *m_outer;
    bool m_taken = false;
};

} // namespace HeifCodecs
