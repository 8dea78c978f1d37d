#include "HevcUnits.h"
#include "decoders/HeifCodecs.h"

#include <QTest>

#include <libheif/heif.h>
#include <libheif/heif_plugin.h>

#include <memory>

// The program's decoders of HEIF's streams give the pictures libheif's own decoders give, bit for bit: the
// planes, their sizes, depth and colour information handed over as libheif's own decoders hand them.
namespace {

struct ContextDeleter
{
    void operator()(heif_context *context) const { heif_context_free(context); }
};
using Context = std::unique_ptr<heif_context, ContextDeleter>;

heif_error append(heif_context *, const void *data, size_t size, void *file)
{
    static_cast<QByteArray *>(file)->append(static_cast<const char *>(data), qsizetype(size));
    return { heif_error_Ok, heif_suberror_Unspecified, "" };
}

// A picture with edges, gradients and noise in every channel, alpha included when asked.
QByteArray encoded(QSize size, bool av1, bool alpha, int bits)
{
    const Context context(heif_context_alloc());
    const heif_chroma chroma = bits > 8
        ? (alpha ? heif_chroma_interleaved_RRGGBBAA_LE : heif_chroma_interleaved_RRGGBB_LE)
        : (alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB);
    heif_image *image = nullptr;
    heif_image_create(size.width(), size.height(), heif_colorspace_RGB, chroma, &image);
    const std::unique_ptr<heif_image, void (*)(const heif_image *)> owned(image, heif_image_release);
    heif_image_add_plane(image, heif_channel_interleaved, size.width(), size.height(), bits);
    int stride = 0;
    uint8_t *plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    const int channels = alpha ? 4 : 3;
    quint32 noise = 12345;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            for (int c = 0; c < channels; ++c) {
                noise = noise * 1103515245 + 12345;
                const int value
                    = std::min(255, ((x * (c + 1) + y * (3 - c)) & 255) + int((noise >> 16) % 24));
                uint8_t *at = plane + qsizetype(y) * stride + (x * channels + c) * (bits > 8 ? 2 : 1);
                if (bits > 8) {
                    at[0] = uint8_t(value << 2);
                    at[1] = uint8_t(value >> 6);
                } else {
                    at[0] = uint8_t(value);
                }
            }
        }
    }
    heif_encoder *encoder = nullptr;
    if (heif_context_get_encoder_for_format(context.get(), av1 ? heif_compression_AV1 : heif_compression_HEVC,
                                            &encoder)
            .code
        != heif_error_Ok)
        return {};
    heif_encoder_set_lossy_quality(encoder, 60);
    const heif_error error = heif_context_encode_image(context.get(), image, encoder, nullptr, nullptr);
    heif_encoder_release(encoder);
    if (error.code != heif_error_Ok)
        return {};
    QByteArray file;
    heif_writer writer { 1, append };
    heif_context_write(context.get(), &writer, &file);
    return file;
}

// The decoder given, with its calls counted: a picture decoded by libheif's own would pass unseen.
const heif_decoder_plugin *counted;
int decodes = 0;
heif_error countedDecode(void *decoder, heif_image **out)
{
    ++decodes;
    return counted->decode_image(decoder, out);
}

// The primary picture in red, green, blue (and alpha), each row without its padding; empty when it failed.
QByteArray decoded(const QByteArray &file, const heif_decoder_plugin *decoder, bool planes)
{
    const Context context(heif_context_alloc());
    heif_decoder_plugin wrapped {};
    if (decoder) {
        counted = decoder;
        wrapped = *decoder;
        wrapped.decode_image = countedDecode;
        heif_register_decoder(context.get(), &wrapped);
    }
    if (heif_context_read_from_memory_without_copy(context.get(), file.constData(), size_t(file.size()),
                                                   nullptr)
            .code
        != heif_error_Ok)
        return {};
    heif_image_handle *handle = nullptr;
    heif_context_get_primary_image_handle(context.get(), &handle);
    const std::unique_ptr<heif_image_handle, void (*)(const heif_image_handle *)> ownedHandle(
        handle, heif_image_handle_release);
    const bool alpha = heif_image_handle_has_alpha_channel(handle);
    const bool deep = heif_image_handle_get_luma_bits_per_pixel(handle) > 8;
    heif_image *image = nullptr;
    const heif_chroma chroma = planes ? heif_chroma_420
        : deep ? (alpha ? heif_chroma_interleaved_RRGGBBAA_LE : heif_chroma_interleaved_RRGGBB_LE)
               : (alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB);
    if (heif_decode_image(handle, &image, planes ? heif_colorspace_YCbCr : heif_colorspace_RGB, chroma,
                          nullptr)
            .code
        != heif_error_Ok)
        return {};
    const std::unique_ptr<heif_image, void (*)(const heif_image *)> owned(image, heif_image_release);
    QByteArray pixels;
    const QList<heif_channel> channels = planes
        ? QList<heif_channel> { heif_channel_Y, heif_channel_Cb, heif_channel_Cr }
        : QList<heif_channel> { heif_channel_interleaved };
    for (const heif_channel channel : channels) {
        int stride = 0;
        const uint8_t *data = heif_image_get_plane_readonly(image, channel, &stride);
        const int width = heif_image_get_width(image, channel);
        const int height = heif_image_get_height(image, channel);
        const int bytes = (heif_image_get_bits_per_pixel(image, channel) + 7) / 8;
        pixels += QByteArray::number(width) + 'x' + QByteArray::number(height) + ':';
        for (int y = 0; y < height; ++y)
            pixels.append(reinterpret_cast<const char *>(data) + qsizetype(y) * stride,
                          qsizetype(width) * bytes);
    }
    return pixels;
}

} // namespace

class TestHeifCodecs : public QObject
{
    Q_OBJECT

private slots:
    void decodeAsLibheifsOwn_data();
    void decodeAsLibheifsOwn();
    void refuseAStreamLargerThanAnyPicture_data();
    void refuseAStreamLargerThanAnyPicture();
};

void TestHeifCodecs::decodeAsLibheifsOwn_data()
{
    QTest::addColumn<bool>("av1");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<int>("bits");

    QTest::newRow("HEVC, odd sides") << false << QSize(641, 479) << false << 8;
    QTest::newRow("HEVC with alpha") << false << QSize(320, 242) << true << 8;
    QTest::newRow("HEVC in 10 bits") << false << QSize(400, 300) << false << 10;
    QTest::newRow("HEVC on the worker threads") << false << QSize(1280, 960) << false << 8;
    QTest::newRow("AV1, odd sides") << true << QSize(643, 481) << false << 8;
    QTest::newRow("AV1 with alpha") << true << QSize(320, 242) << true << 8;
    QTest::newRow("AV1, larger") << true << QSize(1280, 960) << false << 8;
}

void TestHeifCodecs::decodeAsLibheifsOwn()
{
    QFETCH(bool, av1);
    QFETCH(QSize, size);
    QFETCH(bool, alpha);
    QFETCH(int, bits);
    heif_init(nullptr);
    const QByteArray file = encoded(size, av1, alpha, bits);
    QVERIFY(!file.isEmpty());
    const heif_decoder_plugin &ours = av1 ? HeifCodecs::av1Decoder() : HeifCodecs::hevcDecoder();

    for (const bool planes : { false, true }) {
        if (planes && (alpha || bits > 8))
            continue;
        const QByteArray expected = decoded(file, nullptr, planes);
        QVERIFY(!expected.isEmpty());
        decodes = 0;
        const QByteArray actual = decoded(file, &ours, planes);
        // The colour picture, and the alpha picture beside it.
        QCOMPARE(decodes, alpha ? 2 : 1);
        QCOMPARE(actual.size(), expected.size());
        QVERIFY2(actual == expected, planes ? "the planes differ" : "the pixels differ");
    }
}

void TestHeifCodecs::refuseAStreamLargerThanAnyPicture_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("reason");

    // Without a slice no picture comes out either way: what matters is that libde265 never sees the stream.
    const int refused = heif_suberror_Invalid_image_size;
    const int undecoded = heif_suberror_Unspecified;
    QTest::newRow("a side past libheif's limit") << QSize(32769, 64) << refused;
    QTest::newRow("the other side") << QSize(64, 40000) << refused;
    QTest::newRow("the largest picture there may be") << QSize(32768, 32768) << undecoded;
}

void TestHeifCodecs::refuseAStreamLargerThanAnyPicture()
{
    QFETCH(QSize, size);
    QFETCH(int, reason);
    const heif_decoder_plugin &decoder = HeifCodecs::hevcDecoder();
    void *context = nullptr;
    QCOMPARE(decoder.new_decoder(&context).code, heif_error_Ok);
    const QByteArray stream = HevcUnits::units(
        { HevcUnits::sequenceParameterSet(size, 0), HevcUnits::pictureParameterSet(false, true) });
    QCOMPARE(decoder.push_data(context, stream.constData(), size_t(stream.size())).code, heif_error_Ok);
    heif_image *image = nullptr;
    const heif_error error = decoder.decode_image(context, &image);
    decoder.free_decoder(context);
    QVERIFY(!image);
    QCOMPARE(error.code, heif_error_Decoder_plugin_error);
    QCOMPARE(int(error.subcode), reason);
}

QTEST_GUILESS_MAIN(TestHeifCodecs)
#include "tst_heifcodecs.moc"
