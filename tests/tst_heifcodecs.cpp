#include "Fixtures.h"
#include "HeifBoxes.h"
#include "HevcUnits.h"
#include "PictureLoader.h"
#include "decoders/HeifCodecs.h"
#include "decoders/YCbCr.h"

#include <QTest>

#include <avif/avif.h>
#include <libheif/heif.h>
#include <libheif/heif_plugin.h>

#include <memory>
#include <thread>
#include <vector>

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

// The noise of the pictures below: a value of 0 to 255 for the channel at the pixel.
int sample(int x, int y, int channel, quint32 &noise)
{
    noise = noise * 1103515245 + 12345;
    return std::min(255, ((x * (channel + 1) + y * (3 - channel)) & 255) + int((noise >> 16) % 24));
}

// An AVIF written by libavif with libaom, in 8, 10 or 12 bits (libheif 1.15 has libaom stop at an assertion
// on more than 8), turned and mirrored as the orientation says (EXIF numbering), stored as a grid of
// columns x rows tiles when asked.
QByteArray libavifFile(QSize size, bool alpha, int bits, int orientation, QSize grid = { 1, 1 })
{
    using Image = std::unique_ptr<avifImage, void (*)(avifImage *)>;
    avifRGBImage rgb {};
    rgb.width = uint32_t(size.width());
    rgb.height = uint32_t(size.height());
    rgb.depth = 16;
    rgb.format = alpha ? AVIF_RGB_FORMAT_RGBA : AVIF_RGB_FORMAT_RGB;
    avifRGBImageAllocatePixels(&rgb);
    const int channels = alpha ? 4 : 3;
    quint32 noise = 12345;
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<quint16 *>(rgb.pixels + qsizetype(y) * rgb.rowBytes);
        for (int x = 0; x < size.width(); ++x)
            for (int c = 0; c < channels; ++c)
                line[x * channels + c] = quint16(sample(x, y, c, noise) * 257);
    }
    // Turned anticlockwise by quarters, then mirrored: top and bottom exchanged (mode 0), or left and right.
    struct Transform
    {
        int quarters;
        int mirror;
    };
    const Transform transforms[]
        = { { 0, -1 }, { 0, -1 }, { 0, 1 }, { 2, -1 }, { 0, 0 }, { 1, 0 }, { 3, -1 }, { 3, 0 }, { 1, -1 } };
    const Transform transform = transforms[std::clamp(orientation, 0, 8)];
    const QSize tile(size.width() / grid.width(), size.height() / grid.height());
    std::vector<Image> tiles;
    std::vector<const avifImage *> cells;
    for (int row = 0; row < grid.height(); ++row) {
        for (int column = 0; column < grid.width(); ++column) {
            tiles.emplace_back(avifImageCreate(uint32_t(tile.width()), uint32_t(tile.height()),
                                               uint32_t(bits), AVIF_PIXEL_FORMAT_YUV420),
                               avifImageDestroy);
            avifImage *image = tiles.back().get();
            avifRGBImage part = rgb;
            part.width = uint32_t(tile.width());
            part.height = uint32_t(tile.height());
            part.pixels = rgb.pixels + qsizetype(row) * tile.height() * rgb.rowBytes
                + qsizetype(column) * tile.width() * channels * 2;
            if (avifImageRGBToYUV(image, &part) != AVIF_RESULT_OK) {
                avifRGBImageFreePixels(&rgb);
                return {};
            }
            if (transform.quarters) {
                image->transformFlags |= AVIF_TRANSFORM_IROT;
                image->irot.angle = uint8_t(transform.quarters);
            }
            if (transform.mirror >= 0) {
                image->transformFlags |= AVIF_TRANSFORM_IMIR;
                image->imir.mode = uint8_t(transform.mirror);
            }
            cells.push_back(image);
        }
    }
    avifRGBImageFreePixels(&rgb);
    const std::unique_ptr<avifEncoder, void (*)(avifEncoder *)> encoder(avifEncoderCreate(),
                                                                        avifEncoderDestroy);
    encoder->codecChoice = AVIF_CODEC_CHOICE_AOM;
    encoder->speed = 8;
    encoder->minQuantizer = 20;
    encoder->maxQuantizer = 30;
    avifRWData written = AVIF_DATA_EMPTY;
    if (avifEncoderAddImageGrid(encoder.get(), uint32_t(grid.width()), uint32_t(grid.height()), cells.data(),
                                AVIF_ADD_IMAGE_FLAG_SINGLE)
            != AVIF_RESULT_OK
        || avifEncoderFinish(encoder.get(), &written) != AVIF_RESULT_OK)
        return {};
    const QByteArray file(reinterpret_cast<const char *>(written.data), qsizetype(written.size));
    avifRWDataFree(&written);
    return file;
}

// A picture with edges, gradients and noise in every channel, alpha included when asked, with the
// orientation (EXIF numbering) the file records; with a matrix (ITU-T H.273), in its colours in video range,
// which the file's colour information tells.
QByteArray encoded(QSize size, bool av1, bool alpha, int bits, int orientation = 1, int matrix = 0)
{
    if (av1 && bits > 8)
        return libavifFile(size, alpha, bits, orientation);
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
                const int value = sample(x, y, c, noise);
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
    heif_encoding_options *options = heif_encoding_options_alloc();
    options->image_orientation = heif_orientation(orientation);
    heif_color_profile_nclx *nclx = heif_nclx_color_profile_alloc();
    if (matrix) {
        heif_nclx_color_profile_set_matrix_coefficients(nclx, uint16_t(matrix));
        nclx->full_range_flag = 0;
        options->output_nclx_profile = nclx;
    }
    const heif_error error = heif_context_encode_image(context.get(), image, encoder, options, nullptr);
    heif_nclx_color_profile_free(nclx);
    heif_encoding_options_free(options);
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

// libheif's picture of the file, upright, in 8-bit red, green, blue and alpha; null when it failed.
QImage libheifPicture(const QByteArray &file)
{
    const Context context(heif_context_alloc());
    if (heif_context_read_from_memory_without_copy(context.get(), file.constData(), size_t(file.size()),
                                                   nullptr)
            .code
        != heif_error_Ok)
        return {};
    heif_image_handle *handle = nullptr;
    heif_context_get_primary_image_handle(context.get(), &handle);
    const std::unique_ptr<heif_image_handle, void (*)(const heif_image_handle *)> ownedHandle(
        handle, heif_image_handle_release);
    heif_image *image = nullptr;
    if (heif_decode_image(handle, &image, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, nullptr).code
        != heif_error_Ok)
        return {};
    const std::unique_ptr<heif_image, void (*)(const heif_image *)> owned(image, heif_image_release);
    int stride = 0;
    const uint8_t *pixels = heif_image_get_plane_readonly(image, heif_channel_interleaved, &stride);
    return QImage(pixels, heif_image_get_width(image, heif_channel_interleaved),
                  heif_image_get_height(image, heif_channel_interleaved), stride, QImage::Format_RGBA8888)
        .convertToFormat(QImage::Format_ARGB32);
}

struct Difference
{
    int largest = 0;
    double mean = 0;
};

// Of each channel, alpha included.
Difference differenceOf(const QImage &picture, const QImage &reference)
{
    const QImage a = picture.convertToFormat(QImage::Format_ARGB32);
    const QImage b = reference.convertToFormat(QImage::Format_ARGB32);
    Difference difference;
    qint64 sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            for (const int d : { qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)),
                                 qAbs(qBlue(p) - qBlue(q)), qAbs(qAlpha(p) - qAlpha(q)) }) {
                difference.largest = std::max(difference.largest, d);
                sum += d;
            }
        }
    }
    difference.mean = double(sum) / (4.0 * a.width() * a.height());
    return difference;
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
    void avifShowsLibheifsPicture_data();
    void avifShowsLibheifsPicture();
    void avifHoldsNoLargerPictureThanItsBoxesSay();
    void heicShowsLibheifsPicture_data();
    void heicShowsLibheifsPicture();
    void offersThePlanesBeforeLibheifTurnsThemIntoRgb();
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

void TestHeifCodecs::avifShowsLibheifsPicture_data()
{
    QTest::addColumn<QByteArray>("file");
    heif_init(nullptr);

    // Written by libheif in 8 bits, by libavif in 10 and 12. libheif 1.15 mirrors no picture of more than 8
    // bits, and sees no alpha beside a turned picture of libavif's.
    QTest::newRow("odd sides") << encoded({ 643, 481 }, true, false, 8);
    QTest::newRow("with alpha") << encoded({ 321, 243 }, true, true, 8);
    QTest::newRow("10 bits") << encoded({ 401, 301 }, true, false, 10);
    QTest::newRow("10 bits with alpha") << encoded({ 320, 240 }, true, true, 10);
    QTest::newRow("12 bits") << libavifFile({ 241, 323 }, false, 12, 1);
    QTest::newRow("8 bits, upside down") << libavifFile({ 323, 241 }, false, 8, 3);
    QTest::newRow("turned a quarter") << libavifFile({ 323, 241 }, false, 8, 6);
    QTest::newRow("turned the other way") << libavifFile({ 323, 241 }, false, 10, 8);
    QTest::newRow("turned and mirrored") << libavifFile({ 323, 241 }, false, 8, 5);
    QTest::newRow("turned the other way and mirrored") << libavifFile({ 323, 241 }, false, 8, 7);
    QTest::newRow("mirrored left to right") << libavifFile({ 323, 241 }, false, 8, 2);
    QTest::newRow("mirrored top to bottom") << libavifFile({ 323, 241 }, false, 8, 4);
    // Grids are read by libheif, which decodes the tiles in parallel: shown all the same.
    QTest::newRow("grid of 3 x 2 tiles") << libavifFile({ 480, 256 }, false, 8, 1, { 3, 2 });
    QTest::newRow("grid with alpha, in 10 bits") << libavifFile({ 256, 256 }, true, 10, 1, { 2, 2 });
    // libheif 1.15 writes the size of a turned picture as shown where its size as stored belongs, and shows
    // the frame as it is; libavif would scale the frame to that size.
    QTest::newRow("turned a quarter by libheif") << encoded({ 323, 241 }, true, false, 8, 6);
    QTest::newRow("turned and mirrored by libheif") << encoded({ 323, 241 }, true, true, 8, 5);
}

namespace {

// The program's picture of the file, at its own size and made smaller, against libheif's: its size, its
// colours, its alpha and which way it is turned.
void compareWithLibheifsPicture(const QByteArray &file, const char *name)
{
    QVERIFY(!file.isEmpty());
    heif_init(nullptr);
    const QImage reference = libheifPicture(file);
    QVERIFY(!reference.isNull());
    heif_image_handle *handle = nullptr;
    const bool alpha = [&] {
        const Context context(heif_context_alloc());
        heif_context_read_from_memory_without_copy(context.get(), file.constData(), size_t(file.size()),
                                                   nullptr);
        heif_context_get_primary_image_handle(context.get(), &handle);
        const bool hasAlpha = heif_image_handle_has_alpha_channel(handle);
        heif_image_handle_release(handle);
        return hasAlpha;
    }();
    const Fixtures::TemporaryFolder folder;
    const QByteArray path = Fixtures::writeFile(folder.path(), name, file);

    const Picture whole = PictureLoader::load(path, { reference.size(), true, true });
    QCOMPARE(whole.size, reference.size());
    QCOMPARE(whole.image.size(), reference.size());
    QCOMPARE(whole.image.hasAlphaChannel(), alpha);
    const Difference atOwnSize = differenceOf(whole.image, reference);
    QVERIFY2(atOwnSize.largest <= 3 && atOwnSize.mean <= 1,
             qPrintable(u"largest %1, mean %2"_qs.arg(atOwnSize.largest).arg(atOwnSize.mean)));

    // Made smaller while it is turned into RGB, or after: the noise is filtered otherwise than by Qt's
    // smooth scaling alone, the colours and the way it is turned stay.
    const Picture small = PictureLoader::load(path, { reference.size() / 4, true, true });
    QCOMPARE(small.size, reference.size());
    QVERIFY(small.image.width() <= reference.width() / 4 + 1);
    const Difference shrunk = differenceOf(
        small.image, reference.scaled(small.image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    QVERIFY2(shrunk.mean <= 4, qPrintable(QString::number(shrunk.mean)));
}

} // namespace

void TestHeifCodecs::avifShowsLibheifsPicture()
{
    // The program reads AVIF through libavif and turns its planes into RGB itself: the picture, its size,
    // its colours, its alpha and which way it is turned are those libheif gives of the same file.
    QFETCH(QByteArray, file);
    compareWithLibheifsPicture(file, "a.avif");
}

void TestHeifCodecs::heicShowsLibheifsPicture_data()
{
    QTest::addColumn<QByteArray>("file");
    heif_init(nullptr);

    // Shown smaller, one HEVC picture is taken from the decoder and turned into RGB by the program; a
    // picture that libheif turns, mirrors or makes of tiles (as it writes one of odd sides) is not. Even
    // sides below, where the decoded picture has the size of the picture shown.
    QTest::newRow("even sides") << encoded({ 640, 480 }, false, false, 8);
    QTest::newRow("odd sides") << encoded({ 643, 481 }, false, false, 8);
    QTest::newRow("with alpha") << encoded({ 320, 242 }, false, true, 8);
    QTest::newRow("10 bits") << encoded({ 400, 300 }, false, false, 10);
    QTest::newRow("upside down") << encoded({ 324, 242 }, false, false, 8, 3);
    QTest::newRow("turned a quarter") << encoded({ 324, 242 }, false, false, 8, 6);
    QTest::newRow("mirrored left to right") << encoded({ 324, 242 }, false, false, 8, 2);
    QTest::newRow("mirrored top to bottom") << encoded({ 324, 242 }, false, false, 8, 4);
    QTest::newRow("turned and mirrored") << encoded({ 324, 242 }, false, false, 8, 5);
    QTest::newRow("turned the other way") << encoded({ 324, 242 }, false, false, 8, 8);
    QTest::newRow("turned the other way and mirrored") << encoded({ 324, 242 }, false, false, 8, 7);
    QTest::newRow("BT.709 in video range") << encoded({ 324, 242 }, false, false, 8, 1, 1);
    QTest::newRow("BT.2020 in video range, turned") << encoded({ 324, 242 }, false, false, 8, 6, 9);
    QTest::newRow("grid of one tile") << HeifBoxes::derivedHeic("grid", { 64, 48 });
}

void TestHeifCodecs::heicShowsLibheifsPicture()
{
    QFETCH(QByteArray, file);
    compareWithLibheifsPicture(file, "a.heic");
}

void TestHeifCodecs::offersThePlanesBeforeLibheifTurnsThemIntoRgb()
{
    // libheif 1.15 turns every picture it decodes into RGB at full size: a caller that wants the planes
    // takes them from the decoder, with the colours they are coded in, and libheif makes no picture.
    heif_init(nullptr);
    // Even sides: libheif 1.15 writes a picture of odd sides as a grid of one larger picture.
    const QSize size(640, 480);
    const QByteArray file = encoded(size, false, false, 8);
    const QImage reference = libheifPicture(file);
    QVERIFY(!reference.isNull());
    const Context context(heif_context_alloc());
    heif_decoder_plugin wrapped = HeifCodecs::hevcDecoder();
    counted = &HeifCodecs::hevcDecoder();
    wrapped.decode_image = countedDecode;
    // Above the program's module, whose decoders the pictures loaded before registered with libheif.
    wrapped.does_support_format = [](heif_compression_format format) {
        return format == heif_compression_HEVC ? 1000 : 0;
    };
    heif_register_decoder(context.get(), &wrapped);
    QCOMPARE(heif_context_read_from_memory_without_copy(context.get(), file.constData(), size_t(file.size()),
                                                        nullptr)
                 .code,
             heif_error_Ok);
    heif_image_handle *handle = nullptr;
    heif_context_get_primary_image_handle(context.get(), &handle);
    const std::unique_ptr<heif_image_handle, void (*)(const heif_image_handle *)> ownedHandle(
        handle, heif_image_handle_release);
    const auto decode = [&] {
        heif_image *image = nullptr;
        const heif_error error
            = heif_decode_image(handle, &image, heif_colorspace_YCbCr, heif_chroma_420, nullptr);
        heif_image_release(image);
        return error.code == heif_error_Ok && image;
    };

    // Taken: the planes of the picture's size in 4:2:0, whose colours are libheif's picture's.
    int offers = 0;
    QImage rgb;
    {
        HeifCodecs::PicturesOffered offered(
            [&](const HeifCodecs::Planes &planes, const HeifCodecs::Colours &colours) {
                ++offers;
                if (planes.width != size.width() || planes.height != size.height() || planes.bits != 8
                    || planes.chroma != heif_chroma_420 || planes.planes[1].width != (size.width() + 1) / 2
                    || planes.planes[1].height != (size.height() + 1) / 2)
                    return false;
                const auto plane = [&](int c) {
                    const HeifCodecs::Planes::Plane &from = planes.planes[c];
                    return YCbCr::Plane { from.data, int(from.stride), QSize(from.width, from.height) };
                };
                rgb = YCbCr::toRgb(plane(0), plane(1), plane(2),
                                   YCbCr::forMatrix(colours.matrix, colours.fullRange), 1);
                return true;
            });
        decodes = 0;
        QVERIFY(!decode());
        QVERIFY(offered.taken());
        QCOMPARE(decodes, 1);
    }
    QCOMPARE(offers, 1);
    QCOMPARE(rgb.size(), size);
    const Difference difference = differenceOf(rgb, reference);
    QVERIFY2(difference.largest <= 3 && difference.mean <= 1,
             qPrintable(u"largest %1, mean %2"_qs.arg(difference.largest).arg(difference.mean)));

    // Declined, and once the offer is gone: libheif's picture, as without one.
    {
        HeifCodecs::PicturesOffered offered([&](const HeifCodecs::Planes &, const HeifCodecs::Colours &) {
            ++offers;
            return false;
        });
        QVERIFY(decode());
        QVERIFY(!offered.taken());
    }
    QCOMPARE(offers, 2);
    QVERIFY(decode());
    QCOMPARE(offers, 2);

    // Offered on another thread: a decode on this one is not offered.
    bool otherThreadTook = false;
    std::thread other([&] {
        HeifCodecs::PicturesOffered offered(
            [&](const HeifCodecs::Planes &, const HeifCodecs::Colours &) { return otherThreadTook = true; });
        std::thread([&] { decode(); }).join();
    });
    other.join();
    QVERIFY(!otherThreadTook);
}

void TestHeifCodecs::avifHoldsNoLargerPictureThanItsBoxesSay()
{
    // The sizes the boxes give are checked against the memory bound before anything is decoded: a frame
    // larger than all of them is refused, not decoded and scaled to the size claimed.
    QByteArray file = libavifFile({ 320, 240 }, false, 8, 1);
    const qsizetype extents = file.indexOf("ispe");
    QVERIFY(extents > 0);
    file.replace(extents + 8, 8, QByteArray::fromHex("0000004000000030")); // 64 x 48
    const Fixtures::TemporaryFolder folder;
    const QByteArray path = Fixtures::writeFile(folder.path(), "a.avif", file);
    const QString reported = Fixtures::failureMessageOf([&] { PictureLoader::load(path); });
    QCOMPARE(reported, u"This HEIF picture cannot be read."_qs);
}

QTEST_GUILESS_MAIN(TestHeifCodecs)
#include "tst_heifcodecs.moc"
