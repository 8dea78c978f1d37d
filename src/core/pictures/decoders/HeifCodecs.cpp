/*
 * Helpers shared by the program's HEVC and AV1 decoders for libheif: answers in libheif's error
 * form, a copy of decoded planes into a libheif picture, and the stream's colours as an nclx
 * profile. PicturesOffered objects form a per-thread chain, innermost first, which the HEVC
 * decoder asks through offer() before handing a picture to libheif. registerDecoders() puts both
 * decoders ahead of libheif's own.
 */
#include "HeifCodecs.h"

#include "HeifCodecParts.h"

#include <QThread>

#include <libheif/heif_plugin.h>

#include <algorithm>
#include <cstring>

namespace HeifCodecs {

heif_error success()
{
    return { heif_error_Ok, heif_suberror_Unspecified, Ok };
}

heif_error failure(heif_suberror_code code)
{
    return { heif_error_Decoder_plugin_error, code, Failed };
}

int cores()
{
    return std::max(1, QThread::idealThreadCount());
}

// Fails without touching out when a plane is missing or empty, releasing the picture it created. A
// grey picture copies only its luma plane.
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
    // Samples deeper than eight bits take two bytes each: 10 bits gives (10 + 7) / 8 = 2.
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
        // Copied row by row, since libheif's stride need not match the decoder's.
        for (int y = 0; y < plane.height; ++y)
            std::memcpy(to + qsizetype(y) * stride, plane.data + y * plane.stride,
                        size_t(plane.width) * bytesPerSample);
    }
    *out = image;
    return success();
}

void setColours(heif_image *image, const Colours &colours)
{
    heif_color_profile_nclx *nclx = heif_nclx_color_profile_alloc();
    heif_nclx_color_profile_set_color_primaries(nclx, uint16_t(colours.primaries));
    heif_nclx_color_profile_set_transfer_characteristics(nclx, uint16_t(colours.transfer));
    heif_nclx_color_profile_set_matrix_coefficients(nclx, uint16_t(colours.matrix));
    nclx->full_range_flag = colours.fullRange;
    heif_image_set_nclx_color_profile(image, nclx);
    heif_nclx_color_profile_free(nclx);
}

void setStrictDecoding(void *, int) { }

namespace {

// The one offered last on this thread, which takes the pictures until it goes.
thread_local PicturesOffered *offeredOnThisThread = nullptr;

} // namespace

PicturesOffered::PicturesOffered(Taker taker)
    : m_taker(std::move(taker))
    , m_outer(offeredOnThisThread)
{
    // Pushed onto this thread's chain. The destructor pops it back to the outer one, so the
    // objects must end in the reverse order they began.
    offeredOnThisThread = this;
}

PicturesOffered::~PicturesOffered()
{
    offeredOnThisThread = m_outer;
}

bool PicturesOffered::offer(const Planes &planes, const Colours &colours)
{
    // Only the innermost is asked. When it declines, the outer ones are not tried.
    PicturesOffered *offered = offeredOnThisThread;
    if (!offered || !offered->m_taker(planes, colours))
        return false;
    offered->m_taken = true;
    return true;
}

void registerDecoders()
{
    heif_register_decoder_plugin(&hevcDecoder());
    heif_register_decoder_plugin(&av1Decoder());
}

} // namespace HeifCodecs
