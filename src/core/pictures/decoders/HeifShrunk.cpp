#include "HeifShrunk.h"

#include "HeifBoxReader.h"
#include "HeifCodecs.h"
#include "HeifLayout.h"
#include "YCbCr.h"

#include <QTransform>

#include <algorithm>
#include <memory>

namespace Decoders {

namespace {

// Planes of 8-bit red, green and blue of one size.
struct RgbPlanes
{
    const uint8_t *data[3] = {};
    int stride[3] = {};
    QSize size;
};

// The picture made smaller by a whole factor, each pixel the average of a square of factor x factor.
QImage averaged(const RgbPlanes &planes, int factor)
{
    QImage image(planes.size / factor, QImage::Format_RGB32);
    if (image.isNull()
        || std::find(std::begin(planes.data), std::end(planes.data), nullptr) != std::end(planes.data))
        return {};
    const quint32 area = quint32(factor * factor);
    std::vector<quint32> sums(size_t(image.width()) * 3);
    for (int y = 0; y < image.height(); ++y) {
        std::fill(sums.begin(), sums.end(), 0);
        for (int c = 0; c < 3; ++c) {
            for (int row = y * factor; row < (y + 1) * factor; ++row) {
                const uint8_t *line = planes.data[c] + qsizetype(row) * planes.stride[c];
                for (int x = 0; x < image.width(); ++x) {
                    quint32 sum = 0;
                    for (int i = 0; i < factor; ++i)
                        sum += line[x * factor + i];
                    sums[size_t(x) * 3 + size_t(c)] += sum;
                }
            }
        }
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const quint32 *pixel = &sums[size_t(x) * 3];
            out[x] = qRgb(int((pixel[0] + area / 2) / area), int((pixel[1] + area / 2) / area),
                          int((pixel[2] + area / 2) / area));
        }
    }
    return image;
}

} // namespace

std::optional<QImage> shrunkFromPlanes(QIODevice &file, heif_image_handle *handle,
                                       const PreviewFit::DecodeTarget &target, heif_error &error)
{
    const QSize own(heif_image_handle_get_width(handle), heif_image_handle_get_height(handle));
    const QSize wanted = PreviewFit::decodeSize(own, target);
    if (wanted.isEmpty() || wanted.width() * 2 > own.width() || wanted.height() * 2 > own.height())
        return std::nullopt;
    // Made smaller by a whole factor that keeps it at least twice the size drawn, then scaled smoothly.
    const int factor
        = std::max(1, std::min(own.width() / wanted.width(), own.height() / wanted.height()) / 2);
    const auto shrunk = [&](QImage rgb) -> std::optional<QImage> {
        if (rgb.isNull())
            return std::nullopt;
        if (rgb.size() != wanted)
            rgb = rgb.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return rgb;
    };

    // One HEVC picture (as cameras store theirs) is taken from the decoder, and turned and mirrored as its
    // properties say once it is small: libheif 1.15 would turn its planes into RGB at full size, turn that
    // and turn it back into planes, which takes longer than the rest of the way together and three times
    // the picture's memory. Its colours are those of the file's colour information, else of the stream, as
    // libheif takes them.
    QImage taken;
    // Held as long as the decoder may offer a picture.
    std::unique_ptr<heif_color_profile_nclx, void (*)(heif_color_profile_nclx *)> fileColours(
        nullptr, heif_nclx_color_profile_free);
    std::optional<HeifCodecs::PicturesOffered> offered;
    if (const std::optional<HeifLayout::Upright> upright
        = HeifLayout::primaryUpright(file, HeifBoxReader::fourcc("hvc1"))) {
        const QSize stored = upright->quarters % 2 ? own.transposed() : own;
        heif_color_profile_nclx *nclx = nullptr;
        if (heif_image_handle_get_nclx_color_profile(handle, &nclx).code == heif_error_Ok)
            fileColours.reset(nclx);
        offered.emplace([&, stored, upright = *upright](const HeifCodecs::Planes &planes,
                                                        const HeifCodecs::Colours &colours) {
            if (planes.bits != 8 || planes.chroma == heif_chroma_monochrome
                || QSize(planes.width, planes.height) != stored)
                return false;
            const auto plane = [&](int c) {
                const HeifCodecs::Planes::Plane &from = planes.planes[c];
                return YCbCr::Plane { from.data, int(from.stride), QSize(from.width, from.height) };
            };
            const YCbCr::Coefficients coefficients = fileColours
                ? YCbCr::forMatrix(fileColours->matrix_coefficients, fileColours->full_range_flag)
                : YCbCr::forMatrix(colours.matrix, colours.fullRange);
            taken = YCbCr::toRgb(plane(0), plane(1), plane(2), coefficients, factor);
            if (upright.quarters != 0)
                taken = taken.transformed(QTransform().rotate(-90.0 * upright.quarters));
            if (upright.mirror >= 0)
                taken = taken.mirrored(upright.mirror == 1, upright.mirror == 0);
            return !taken.isNull();
        });
    }

    heif_image *decoded = nullptr;
    // Any other picture is asked for as libheif makes it, in planes of red, green and blue: libheif 1.15
    // turns every picture into those before it makes a grid's canvas or turns it, and would only turn them
    // back into luma and chroma.
    error = heif_decode_image(handle, &decoded, heif_colorspace_RGB, heif_chroma_444, nullptr);
    const std::unique_ptr<heif_image, decltype(&heif_image_release)> image(decoded, heif_image_release);
    if (offered && offered->taken()) {
        error = {};
        return shrunk(taken);
    }
    if (error.code != heif_error_Ok)
        return std::nullopt;
    const heif_channel channels[] = { heif_channel_R, heif_channel_G, heif_channel_B };
    // libheif stops the program at an assertion when asked about a channel the picture lacks.
    if (heif_image_get_colorspace(image.get()) != heif_colorspace_RGB
        || !std::all_of(std::begin(channels), std::end(channels), [&](heif_channel channel) {
               return heif_image_has_channel(image.get(), channel)
                   && heif_image_get_bits_per_pixel_range(image.get(), channel) == 8
                   && QSize(heif_image_get_width(image.get(), channel),
                            heif_image_get_height(image.get(), channel))
                   == own;
           }))
        return std::nullopt;
    RgbPlanes planes;
    for (int c = 0; c < 3; ++c)
        planes.data[c] = heif_image_get_plane_readonly(image.get(), channels[c], &planes.stride[c]);
    planes.size = own;
    return shrunk(averaged(planes, factor));
}

} // namespace Decoders
