/*
 * Gives libheif an AV1 decoder plugin built on dav1d. libheif creates a decoder, pushes the coded
 * bytes into it, asks for the image and then frees it. The pushes only collect bytes. decodeAv1
 * opens a limited dav1d context, sends the whole buffer and takes one picture. It then passes that
 * picture's planes and chroma layout to toHeifImage and copies the sequence header's colours onto
 * the result.
 */
#include "HeifCodecParts.h"
#include "HeifCodecs.h"

#include <QByteArray>

#include <dav1d/dav1d.h>
#include <libheif/heif_plugin.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace HeifCodecs {

namespace {

// --- AV1: dav1d with a thread per core and one frame in flight: a still picture has one frame, and the
// frames dav1d would otherwise keep for a video's frame threads each hold a whole picture.

struct Av1Decoder
{
    // Every pushed chunk, appended in order.
    QByteArray data;
};

heif_error newAv1Decoder(void **decoder)
{
    *decoder = new Av1Decoder;
    return success();
}

void freeAv1Decoder(void *decoder)
{
    delete static_cast<Av1Decoder *>(decoder);
}

heif_error pushAv1(void *decoder, const void *data, size_t size)
{
    auto &bytes = static_cast<Av1Decoder *>(decoder)->data;
    // The check is written as a subtraction, so the chunk size and the buffer length are never
    // summed and cannot overflow.
    if (size > size_t(std::numeric_limits<qsizetype>::max() - bytes.size()))
        return failure(heif_suberror_End_of_data);
    bytes.append(static_cast<const char *>(data), qsizetype(size));
    return success();
}

struct Dav1dContextDeleter
{
    void operator()(Dav1dContext *context) const { dav1d_close(&context); }
};

struct Dav1dPictureDeleter
{
    void operator()(Dav1dPicture *picture) const
    {
        dav1d_picture_unref(picture);
        delete picture;
    }
};

heif_error decodeAv1(void *decoder, heif_image **out)
{
    *out = nullptr;
    const QByteArray &bytes = static_cast<Av1Decoder *>(decoder)->data;
    Dav1dSettings settings;
    dav1d_default_settings(&settings);
    settings.n_threads = cores();
    settings.max_frame_delay = 1;
    settings.frame_size_limit = LargestSide * LargestSide;
    settings.all_layers = 0;
    Dav1dContext *opened = nullptr;
    if (dav1d_open(&opened, &settings) != 0)
        return failure();
    const std::unique_ptr<Dav1dContext, Dav1dContextDeleter> context(opened);
    Dav1dData data {};
    // The bytes are copied into a buffer that dav1d allocates, and dav1d_data_unref releases it on
    // every way out of the loop.
    uint8_t *to = dav1d_data_create(&data, size_t(bytes.size()));
    if (!to)
        return { heif_error_Memory_allocation_error, heif_suberror_Unspecified, Failed };
    std::memcpy(to, bytes.constData(), size_t(bytes.size()));
    const std::unique_ptr<Dav1dPicture, Dav1dPictureDeleter> frame(new Dav1dPicture {});
    // EAGAIN from dav1d_get_picture means retry while bytes remain unsent. Once dav1d has taken
    // them all, one more EAGAIN is allowed, and the next one fails. A picture or any other error
    // leaves the loop.
    for (bool drained = false;;) {
        const int sent = dav1d_send_data(context.get(), &data);
        if (sent < 0 && sent != DAV1D_ERR(EAGAIN)) {
            dav1d_data_unref(&data);
            return failure();
        }
        const int got = dav1d_get_picture(context.get(), frame.get());
        if (got == DAV1D_ERR(EAGAIN) && !drained) {
            drained = data.sz == 0;
            continue;
        }
        dav1d_data_unref(&data);
        if (got < 0)
            return failure();
        break;
    }
    Planes planes;
    planes.width = frame->p.w;
    planes.height = frame->p.h;
    planes.bits = frame->p.bpc;
    switch (frame->p.layout) {
    case DAV1D_PIXEL_LAYOUT_I400:
        planes.chroma = heif_chroma_monochrome;
        break;
    case DAV1D_PIXEL_LAYOUT_I420:
        planes.chroma = heif_chroma_420;
        break;
    case DAV1D_PIXEL_LAYOUT_I422:
        planes.chroma = heif_chroma_422;
        break;
    case DAV1D_PIXEL_LAYOUT_I444:
        planes.chroma = heif_chroma_444;
        break;
    default:
        return failure();
    }
    // Chroma halves the width, rounded up, except for 4:4:4, and halves the height only for 4:2:0.
    // For example, a 5×3 frame in 4:2:0 has 3×2 chroma planes.
    const int chromaWidth = frame->p.layout == DAV1D_PIXEL_LAYOUT_I444 ? frame->p.w : (frame->p.w + 1) / 2;
    const int chromaHeight = frame->p.layout == DAV1D_PIXEL_LAYOUT_I420 ? (frame->p.h + 1) / 2 : frame->p.h;
    for (int c = 0; c < 3; ++c) {
        planes.planes[c].data = static_cast<const uint8_t *>(frame->data[c]);
        // dav1d gives one stride for luma and a single stride shared by both chroma planes.
        planes.planes[c].stride = frame->stride[c > 0 ? 1 : 0];
        planes.planes[c].width = c == 0 ? frame->p.w : chromaWidth;
        planes.planes[c].height = c == 0 ? frame->p.h : chromaHeight;
    }
    const heif_error result = toHeifImage(planes, out);
    // Colours are set only when an image was made; the result is returned either way.
    if (*out)
        setColours(*out,
                   { frame->seq_hdr->pri, frame->seq_hdr->trc, frame->seq_hdr->mtrx,
                     frame->seq_hdr->color_range != 0 });
    return result;
}

// Claims AV1 alone, at Priority, and has no init or deinit hooks.
const heif_decoder_plugin Av1Plugin {
    3,
    [] { return "olvo: dav1d with one frame"; },
    nullptr,
    nullptr,
    [](heif_compression_format format) { return format == heif_compression_AV1 ? Priority : 0; },
    newAv1Decoder,
    freeAv1Decoder,
    pushAv1,
    decodeAv1,
    setStrictDecoding,
    "olvo-dav1d",
};

} // namespace

const heif_decoder_plugin &av1Decoder()
{
    return Av1Plugin;
}

} // namespace HeifCodecs
