// Still WebP pictures through libwebp itself: scaled while they are decoded, row by row, and with the
// filtering on a second thread. Qt's plugin decodes the whole picture, then it is scaled.
#include "DecoderModule.h"

#include <webp/decode.h>

namespace Decoders {

namespace {

std::optional<QImage> decodeWebp(QByteArrayView content, QSize scaledTo)
{
    const auto *data = reinterpret_cast<const uint8_t *>(content.data());
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config)
        || WebPGetFeatures(data, size_t(content.size()), &config.input) != VP8_STATUS_OK)
        return std::nullopt;
    // An animation is shown as Qt's plugin shows it: its first frame, composed on its canvas.
    if (config.input.has_animation)
        return std::nullopt;
    const QSize own(config.input.width, config.input.height);
    const QSize size = scaledTo.isEmpty() || scaledTo == own ? own : scaledTo;
    const bool alpha = config.input.has_alpha;
    QImage image(size, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        return std::nullopt;
    // Qt's 32-bit pixels are words: blue, green, red, alpha in memory on a little-endian machine.
    config.output.colorspace = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? MODE_BGRA : MODE_ARGB;
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = image.bits();
    config.output.u.RGBA.stride = int(image.bytesPerLine());
    config.output.u.RGBA.size = size_t(image.sizeInBytes());
    // A second thread for the filtering pays only on a picture of some size.
    config.options.use_threads = own.width() * own.height() >= 1 << 20;
    if (size != own) {
        config.options.use_scaling = 1;
        config.options.scaled_width = size.width();
        config.options.scaled_height = size.height();
    }
    const VP8StatusCode status = WebPDecode(data, size_t(content.size()), &config);
    WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK)
        return std::nullopt;
    return image;
}

} // namespace

} // namespace Decoders

OLVO_DECODER_MODULE(.webp = &Decoders::decodeWebp)
