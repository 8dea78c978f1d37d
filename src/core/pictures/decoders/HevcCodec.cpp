#include "HeifCodecParts.h"
#include "HeifCodecs.h"
#include "HevcHeaders.h"

#include <QByteArray>

#include <libde265/de265.h>
#include <libheif/heif_plugin.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace HeifCodecs {

namespace {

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
            const Colours colours { de265_get_image_colour_primaries(picture),
                                    de265_get_image_transfer_characteristics(picture),
                                    de265_get_image_matrix_coefficients(picture),
                                    de265_get_image_full_range_flag(picture) != 0 };
            // A picture taken from here is not copied for libheif, which would turn it into RGB.
            if (sameDepth && PicturesOffered::offer(planes, colours)) {
                result = failure();
                de265_release_next_picture(context.get());
                continue;
            }
            result = sameDepth ? toHeifImage(planes, out)
                               : heif_error { heif_error_Unsupported_feature,
                                              heif_suberror_Unsupported_color_conversion, Failed };
            if (*out)
                setColours(*out, colours);
            de265_release_next_picture(context.get());
            if (result.code != heif_error_Ok)
                return result;
        }
    }
    return *out ? success() : result;
}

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

} // namespace

const heif_decoder_plugin &hevcDecoder()
{
    return HevcPlugin;
}

} // namespace HeifCodecs
