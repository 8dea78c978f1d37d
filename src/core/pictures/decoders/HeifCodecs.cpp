#include "HeifCodecs.h"

#include "HevcHeaders.h"

#include <QByteArray>
#include <QThread>

#include <dav1d/dav1d.h>
#include <libde265/de265.h>
#include <libheif/heif.h>
#include <libheif/heif_plugin.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

namespace HeifCodecs {

namespace {

// Above libheif's own decoders of both formats.
constexpr int Priority = 200;
// Neither side of a picture may exceed this, libheif's own limit.
constexpr unsigned LargestSide = 32768;
// A stream of fewer pixels (a grid's tile, a thumbnail) is decoded on the thread libheif calls from:
// libheif decodes a grid's tiles on every core already, and threads of its own would only compete.
constexpr qint64 SmallestThreadedStream = 1024 * 1024;

const char Ok[] = "Success";
const char Failed[] = "";

heif_error success()
{
    return { heif_error_Ok, heif_suberror_Unspecified, Ok };
}

heif_error failure(heif_suberror_code code = heif_suberror_Unspecified)
{
    return { heif_error_Decoder_plugin_error, code, Failed };
}

int cores()
{
    return std::max(1, QThread::idealThreadCount());
}

// Copies the decoded planes into a picture of libheif's, which then converts its colours, adds its alpha and
// turns it as the file says, as it does for its own decoders' pictures.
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

heif_error toHeifImage(const Planes &decoded, heif_image **out)
{
    const bool mono = decoded.chroma == heif_chroma_monochrome;
    heif_image *image = nullptr;
    heif_error error = heif_image_create(decoded.width, decoded.height,
                                         mono ? heif_colorspace_monochrome : heif_colorspace_YCbCr,
                                         decoded.chroma, &image);
    if (error.code != heif_error_Ok)
        return error;
    const heif_channel channels[] = { heif_channel_Y, heif_channel_Cb, heif_channel_Cr };
    const size_t bytesPerSample = size_t(decoded.bits + 7) / 8;
    for (int c = 0; c < (mono ? 1 : 3); ++c) {
        const Planes::Plane &plane = decoded.planes[c];
        if (!plane.data || plane.width <= 0 || plane.height <= 0) {
            heif_image_release(image);
            return failure(heif_suberror_Invalid_image_size);
        }
        error = heif_image_add_plane(image, channels[c], plane.width, plane.height, decoded.bits);
        if (error.code != heif_error_Ok) {
            heif_image_release(image);
            return error;
        }
        int stride = 0;
        uint8_t *to = heif_image_get_plane(image, channels[c], &stride);
        for (int y = 0; y < plane.height; ++y)
            std::memcpy(to + qsizetype(y) * stride, plane.data + y * plane.stride,
                        size_t(plane.width) * bytesPerSample);
    }
    *out = image;
    return success();
}

void setColours(heif_image *image, int primaries, int transfer, int matrix, bool fullRange)
{
    heif_color_profile_nclx *nclx = heif_nclx_color_profile_alloc();
    // A value the stream gives that libheif does not know leaves libheif's default in place.
    heif_nclx_color_profile_set_color_primaries(nclx, uint16_t(primaries));
    heif_nclx_color_profile_set_transfer_characteristics(nclx, uint16_t(transfer));
    heif_nclx_color_profile_set_matrix_coefficients(nclx, uint16_t(matrix));
    nclx->full_range_flag = fullRange;
    heif_image_set_nclx_color_profile(image, nclx);
    heif_nclx_color_profile_free(nclx);
}

// --- HEVC: libde265 with a worker thread per core, over the rows (wavefronts) or tiles of a stream that
// has them, and over the deblocking and sample-offset filters of any stream.

struct HevcDecoder
{
    QByteArray units; // each after its length in four bytes, as libheif pushes them
};

heif_error newHevcDecoder(void **decoder)
{
    *decoder = new HevcDecoder;
    return success();
}

void freeHevcDecoder(void *decoder)
{
    delete static_cast<HevcDecoder *>(decoder);
}

heif_error pushHevc(void *decoder, const void *data, size_t size)
{
    auto &units = static_cast<HevcDecoder *>(decoder)->units;
    if (size > size_t(std::numeric_limits<qsizetype>::max() - units.size()))
        return failure(heif_suberror_End_of_data);
    units.append(static_cast<const char *>(data), qsizetype(size));
    return success();
}

struct De265Deleter
{
    void operator()(de265_decoder_context *context) const { de265_free_decoder(context); }
};

heif_error decodeHevc(void *decoder, heif_image **out)
{
    *out = nullptr;
    const QByteArray &units = static_cast<HevcDecoder *>(decoder)->units;
    const std::unique_ptr<de265_decoder_context, De265Deleter> context(de265_new_decoder());
    if (!context)
        return failure();
    const HevcHeaders::Stream stream = HevcHeaders::describe(units);
    // The file's boxes were checked against the memory bound; a stream that claims a larger picture than any
    // file may hold is refused before libde265 allocates it, as dav1d refuses one.
    if (stream.size.width() > int(LargestSide) || stream.size.height() > int(LargestSide))
        return failure(heif_suberror_Invalid_image_size);
    if (qint64(stream.size.width()) * stream.size.height() >= SmallestThreadedStream)
        de265_start_worker_threads(context.get(), cores());
    for (qsizetype at = 0; at < units.size();) {
        if (units.size() - at < 4)
            return failure(heif_suberror_End_of_data);
        const auto *bytes = reinterpret_cast<const uchar *>(units.constData() + at);
        const quint32 length
            = (quint32(bytes[0]) << 24) | (quint32(bytes[1]) << 16) | (quint32(bytes[2]) << 8) | bytes[3];
        at += 4;
        if (length > quint64(units.size() - at))
            return failure(heif_suberror_End_of_data);
        if (!de265_isOK(de265_push_NAL(context.get(), units.constData() + at, int(length), 0, nullptr)))
            return failure();
        at += length;
    }
    de265_flush_data(context.get());
    heif_error result = failure();
    for (int more = 1; more;) {
        more = 0;
        if (!de265_isOK(de265_decode(context.get(), &more)))
            break;
        // A still picture is one frame; a stream of several gives the last, as libheif's own decoder does.
        if (const de265_image *picture = de265_get_next_picture(context.get())) {
            if (*out)
                heif_image_release(*out);
            *out = nullptr;
            Planes planes;
            planes.width = de265_get_image_width(picture, 0);
            planes.height = de265_get_image_height(picture, 0);
            planes.bits = de265_get_bits_per_pixel(picture, 0);
            const de265_chroma chroma = de265_get_chroma_format(picture);
            planes.chroma = chroma == de265_chroma_mono ? heif_chroma_monochrome
                : chroma == de265_chroma_422            ? heif_chroma_422
                : chroma == de265_chroma_444            ? heif_chroma_444
                                                        : heif_chroma_420;
            bool sameDepth = true;
            for (int c = 0; c < (chroma == de265_chroma_mono ? 1 : 3); ++c) {
                int stride = 0;
                planes.planes[c].data = de265_get_image_plane(picture, c, &stride);
                planes.planes[c].stride = stride;
                planes.planes[c].width = de265_get_image_width(picture, c);
                planes.planes[c].height = de265_get_image_height(picture, c);
                sameDepth = sameDepth && de265_get_bits_per_pixel(picture, c) == planes.bits;
            }
            result = sameDepth ? toHeifImage(planes, out)
                               : heif_error { heif_error_Unsupported_feature,
                                              heif_suberror_Unsupported_color_conversion, Failed };
            if (*out)
                setColours(*out, de265_get_image_colour_primaries(picture),
                           de265_get_image_transfer_characteristics(picture),
                           de265_get_image_matrix_coefficients(picture),
                           de265_get_image_full_range_flag(picture));
            de265_release_next_picture(context.get());
            if (result.code != heif_error_Ok)
                return result;
        }
    }
    return *out ? success() : result;
}

// --- AV1: dav1d with a thread per core and one frame in flight: a still picture has one frame, and the
// frames dav1d would otherwise keep for a video's frame threads each hold a whole picture.

struct Av1Decoder
{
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
    uint8_t *to = dav1d_data_create(&data, size_t(bytes.size()));
    if (!to)
        return { heif_error_Memory_allocation_error, heif_suberror_Unspecified, Failed };
    std::memcpy(to, bytes.constData(), size_t(bytes.size()));
    const std::unique_ptr<Dav1dPicture, Dav1dPictureDeleter> frame(new Dav1dPicture {});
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
    const int chromaWidth = frame->p.layout == DAV1D_PIXEL_LAYOUT_I444 ? frame->p.w : (frame->p.w + 1) / 2;
    const int chromaHeight = frame->p.layout == DAV1D_PIXEL_LAYOUT_I420 ? (frame->p.h + 1) / 2 : frame->p.h;
    for (int c = 0; c < 3; ++c) {
        planes.planes[c].data = static_cast<const uint8_t *>(frame->data[c]);
        planes.planes[c].stride = frame->stride[c > 0 ? 1 : 0];
        planes.planes[c].width = c == 0 ? frame->p.w : chromaWidth;
        planes.planes[c].height = c == 0 ? frame->p.h : chromaHeight;
    }
    const heif_error result = toHeifImage(planes, out);
    if (*out)
        setColours(*out, frame->seq_hdr->pri, frame->seq_hdr->trc, frame->seq_hdr->mtrx,
                   frame->seq_hdr->color_range != 0);
    return result;
}

void setStrictDecoding(void *, int) { }

const heif_decoder_plugin HevcPlugin {
    3,
    [] { return "olvo: libde265 on every core"; },
    [] { de265_init(); },
    [] { de265_free(); },
    [](heif_compression_format format) { return format == heif_compression_HEVC ? Priority : 0; },
    newHevcDecoder,
    freeHevcDecoder,
    pushHevc,
    decodeHevc,
    setStrictDecoding,
    "olvo-libde265",
};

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

const heif_decoder_plugin &hevcDecoder()
{
    return HevcPlugin;
}

const heif_decoder_plugin &av1Decoder()
{
    return Av1Plugin;
}

void registerDecoders()
{
    heif_register_decoder_plugin(&HevcPlugin);
    heif_register_decoder_plugin(&Av1Plugin);
}

} // namespace HeifCodecs
