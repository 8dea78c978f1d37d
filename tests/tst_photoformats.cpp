/*
 * Tests that PictureLoader shows HEIC, AVIF, WebP, JPEG XL and DNG files built in memory by
 * CameraFormats, turns them upright by their recorded orientation, reports broken or oversized
 * files, decodes within a requested area and takes previews from inside the file. Every test
 * writes its bytes into the temporary folder that init makes anew before each test function and
 * data row, then loads them back by path. Colours are judged loosely per channel by near. Where
 * colours are compared against a whole reference picture, the reference is libheif's own RGB
 * conversion for HEIF and Qt's decode for WebP.
 */
#include "CameraFormats.h"
#include "Fixtures.h"
#include "PictureLoader.h"

#include <QTest>

#include <libheif/heif.h>

// Today's photo formats: HEIC and AVIF from phones and the web, WebP, JPEG XL and camera RAW.
class TestPhotoFormats : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before every test function and every data row, so each gets a fresh
    // folder; assigning the new unique_ptr destroys the previous folder.
    void init() { m_folder = std::make_unique<Fixtures::TemporaryFolder>(); }

    void showsEachFormat_data();
    void showsEachFormat();
    void turnsEachFamilyUpright_data();
    void turnsEachFamilyUpright();
    void reportsBrokenFiles_data();
    void reportsBrokenFiles();
    void decodesAtTheDrawnSize();
    void readsFilesLargerThanOneReadingStep();
    void embeddedPreviewsComeFromTheFileItself();
    void heifColoursAreTheLibrarysOwn_data();
    void heifColoursAreTheLibrarysOwn();
    void stillWebpIsDecodedAtTheDrawnSize();

private:
    // Writes the bytes under that file name in the current folder and loads the resulting path
    // with no decode target, as most tests here need only the full picture.
    Picture load(const QByteArray &name, const QByteArray &content) const
    {
        return PictureLoader::load(Fixtures::writeFile(m_folder->path(), name, content));
    }

    std::unique_ptr<Fixtures::TemporaryFolder> m_folder;
};

namespace {

// Each channel must differ by less than 60. For example, (200, 40, 30) passes as red (differences
// 55, 40 and 30), but (190, 0, 0) fails because the red difference is 65. The tolerance absorbs
// lossy encoding and chroma blur at the colour border.
bool near(QColor seen, QColor expected)
{
    return qAbs(seen.red() - expected.red()) < 60 && qAbs(seen.green() - expected.green()) < 60
        && qAbs(seen.blue() - expected.blue()) < 60;
}

} // namespace

// Each row writes its content under its name and expects a 64 x 48 picture back; coloured selects
// the colour check or the brightness check.
void TestPhotoFormats::showsEachFormat_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("coloured"); // false: a raw picture, bright above and dark below

    const QImage picture = CameraFormats::redOverBlue({ 64, 48 });
    // The same HEIC bytes go under four names, so only the extension differs: upper case and the
    // heif and hif spellings must be accepted as well.
    const QByteArray heic = CameraFormats::heif(picture, false);
    QTest::newRow("heic") << QByteArray("IMG_0042.heic") << heic << true;
    QTest::newRow("HEIC") << QByteArray("IMG_0042.HEIC") << heic << true;
    QTest::newRow("heif") << QByteArray("a.heif") << heic << true;
    QTest::newRow("hif") << QByteArray("a.hif") << heic << true;
    QTest::newRow("avif") << QByteArray("a.avif") << CameraFormats::heif(picture, true) << true;
    QTest::newRow("webp") << QByteArray("a.webp") << CameraFormats::webp(picture) << true;
    QTest::newRow("jxl") << QByteArray("a.jxl") << CameraFormats::jpegXl(picture) << true;
    // Without a preview the DNG holds only raw sensor data, so no colour is checked. The
    // two-argument form passes orientation 1, as the preview row does explicitly.
    QTest::newRow("dng, raw picture") << QByteArray("a.dng") << CameraFormats::dng({ 64, 48 }) << false;
    QTest::newRow("DNG with preview")
        << QByteArray("IMG_0042.DNG") << CameraFormats::dng({ 64, 48 }, 1, picture) << true;
}

void TestPhotoFormats::showsEachFormat()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, coloured);
    QVERIFY(!content.isEmpty());
    QVERIFY(PictureFormats::hasPictureExtension(name));
    const Picture picture = load(name, content);
    QCOMPARE(picture.size, QSize(64, 48));
    QVERIFY(!picture.image.isNull());
    const QImage &image = picture.image;
    // Samples the centre column at a quarter and three quarters of the height, at (32, 12) and
    // (32, 36) for 64 x 48, well inside each half and away from the border.
    const QColor above = image.pixelColor(image.width() / 2, image.height() / 4);
    const QColor below = image.pixelColor(image.width() / 2, image.height() * 3 / 4);
    if (coloured) {
        QVERIFY2(near(above, Qt::red), qPrintable(above.name()));
        QVERIFY2(near(below, Qt::blue), qPrintable(below.name()));
    } else {
        QVERIFY2(above.lightness() > below.lightness() + 60,
                 qPrintable(above.name() + u" over "_qs + below.name()));
    }
}

// The same six file kinds as before, each stored in four orientations; topOnTheRight says on which
// side the stored top must end up.
void TestPhotoFormats::turnsEachFamilyUpright_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("coloured");
    QTest::addColumn<bool>("topOnTheRight");

    // Stored landscape, red above blue; the file records an orientation that turns it a quarter: shown
    // portrait, the stored top on the right (EXIF 6 turns it clockwise, 7 also mirrors it) or on the left
    // (8 turns it the other way, 5 also mirrors it).
    const QImage stored = CameraFormats::redOverBlue({ 64, 48 });
    // Rows for orientation 6 keep the bare kind as their name, and the others add ", 5" and so on,
    // so that the row names stay unique across the loop.
    for (const int orientation : { 6, 5, 7, 8 }) {
        const bool right = orientation == 6 || orientation == 7;
        const QByteArray turn = orientation == 6 ? QByteArray() : ", " + QByteArray::number(orientation);
        QTest::newRow("heic" + turn) << QByteArray("a.heic")
                                     << CameraFormats::heif(stored, false, orientation) << true << right;
        QTest::newRow("avif" + turn) << QByteArray("a.avif") << CameraFormats::heif(stored, true, orientation)
                                     << true << right;
        QTest::newRow("jxl" + turn) << QByteArray("a.jxl") << CameraFormats::jpegXl(stored, orientation)
                                    << true << right;
        QTest::newRow("webp" + turn) << QByteArray("a.webp") << CameraFormats::webp(stored, orientation)
                                     << true << right;
        QTest::newRow("dng, raw picture" + turn)
            << QByteArray("a.dng") << CameraFormats::dng({ 64, 48 }, orientation) << false << right;
        QTest::newRow("dng with preview" + turn)
            << QByteArray("a.dng") << CameraFormats::dng({ 64, 48 }, orientation, stored) << true << right;
    }
}

void TestPhotoFormats::turnsEachFamilyUpright()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, coloured);
    QFETCH(bool, topOnTheRight);
    const Picture picture = load(name, content);
    // A 64 x 48 picture turned a quarter is 48 x 64; picture.size reports the upright size, not
    // the stored one.
    QCOMPARE(picture.size, QSize(48, 64));
    const QImage &image = picture.image;
    QVERIFY(image.height() > image.width());
    // At half height, samples at three quarters and at a quarter of the width, (36, 32) and (12,
    // 32) for 48 x 64. The swap makes top always the sample from the side where the stored top
    // should be.
    QColor top = image.pixelColor(image.width() * 3 / 4, image.height() / 2);
    QColor bottom = image.pixelColor(image.width() / 4, image.height() / 2);
    if (!topOnTheRight)
        std::swap(top, bottom);
    if (coloured) {
        QVERIFY2(near(top, Qt::red), qPrintable(top.name()));
        QVERIFY2(near(bottom, Qt::blue), qPrintable(bottom.name()));
    } else {
        QVERIFY2(top.lightness() > bottom.lightness() + 60,
                 qPrintable(top.name() + u" / "_qs + bottom.name()));
    }
}

void TestPhotoFormats::reportsBrokenFiles_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message"); // a message that starts so; "*" for any but the generic ones

    const QImage picture = CameraFormats::redOverBlue({ 64, 48 });
    const QByteArray heic = CameraFormats::heif(picture, false);
    const QByteArray jxl = CameraFormats::jpegXl(picture);
    const QByteArray dng = CameraFormats::dng({ 64, 48 });

    // Plain text under a picture extension must give the generic wrong-format message, except for
    // DNG, which reports its own RAW message.
    QTest::newRow("text named heic") << QByteArray("a.heic") << QByteArray("hello, world")
                                     << u"Wrong image format"_qs;
    QTest::newRow("text named webp") << QByteArray("a.webp") << QByteArray("hello, world")
                                     << u"Wrong image format"_qs;
    QTest::newRow("text named jxl") << QByteArray("a.jxl") << QByteArray("hello, world")
                                    << u"Wrong image format"_qs;
    QTest::newRow("text named dng") << QByteArray("a.dng") << QByteArray("hello, world")
                                    << u"This camera RAW file cannot be read."_qs;
    QTest::newRow("png named avif") << QByteArray("a.avif") << Fixtures::encodedImage(picture, "png")
                                    << u"Wrong image format"_qs;
    // Truncated files must fail with each decoder's own message: half of a HEIC or JPEG XL file, a
    // third of a DNG.
    QTest::newRow("heic cut short") << QByteArray("a.heic") << heic.left(heic.size() / 2)
                                    << u"This HEIF picture cannot be read."_qs;
    QTest::newRow("jxl cut short") << QByteArray("a.jxl") << jxl.left(jxl.size() / 2) << u"JPEG XL error"_qs;
    QTest::newRow("dng cut short") << QByteArray("a.dng") << dng.left(dng.size() / 3)
                                   << u"This camera RAW file cannot be read."_qs;
    // Only 30 bytes of a WebP, so any specific message is accepted; the row checks only that the
    // WebP path rejected it rather than the generic checks.
    QTest::newRow("webp cut short") << QByteArray("a.webp") << CameraFormats::webp(picture).left(30)
                                    << u"*"_qs;

    // Sizes that the files claim and cannot hold: refused before anything of that size is allocated.
    QByteArray hugeHeic = heic;
    // Each ispe box carries four bytes of version and flags after its type, then width and height
    // as 32-bit big-endian values, so offset + 8 is the width. Replacing 8 bytes with 8 keeps
    // every later offset valid. The loop ends when indexOf returns -1.
    for (qsizetype extent = hugeHeic.indexOf("ispe"); extent > 0;
         extent = hugeHeic.indexOf("ispe", extent + 1))
        hugeHeic.replace(extent + 8, 8, QByteArray::fromHex("0000753000007530")); // 30000 x 30000
    QTest::newRow("heic claims 30000 x 30000")
        << QByteArray("a.heic") << hugeHeic << u"This picture is 30000 x 30000 pixels, too large to show."_qs;
    QByteArray hugeDng = dng;
    // The raw directory's width and height (tags 256 and 257, long values).
    for (const char *tag : { "\x00\x01\x04\x00\x01\x00\x00\x00", "\x01\x01\x04\x00\x01\x00\x00\x00" }) {
        // The entry is the tag, type 4 and count 1 in little-endian order; its 4-byte value
        // follows at offset + 8 and is overwritten. Only the first matching entry is changed, and
        // QVERIFY makes the data function fail if either tag is missing.
        const qsizetype at = hugeDng.indexOf(QByteArrayView(tag, 8));
        QVERIFY(at > 0);
        hugeDng.replace(at + 8, 4, QByteArray::fromHex("60ea0000")); // 60000
    }
    QTest::newRow("dng claims 60000 x 60000") << QByteArray("a.dng") << hugeDng << u"*"_qs;
}

void TestPhotoFormats::reportsBrokenFiles()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    const QByteArray path = Fixtures::writeFile(m_folder->path(), name, content);
    // failureMessageOf runs the load and returns the message it failed with; an empty string means
    // the load succeeded, which this test rejects.
    const QString reported = Fixtures::failureMessageOf([&] { PictureLoader::load(path); });
    QVERIFY2(!reported.isEmpty(), "no failure");
    // A "*" row passes on any message except the two generic ones, meaning a format-specific
    // decoder must have claimed the file.
    if (message == u"*")
        QVERIFY2(reported != u"Wrong image format" && reported != u"Unknown picture extension",
                 qPrintable(reported));
    else
        QVERIFY2(reported.startsWith(message), qPrintable(reported));
}

void TestPhotoFormats::decodesAtTheDrawnSize()
{
    // A photo larger than the area is decoded no larger than it is drawn; its own size is kept.
    const QImage large = CameraFormats::redOverBlue({ 800, 600 });
    // A 200 x 150 area with the same two flags that every target in this file passes.
    const PreviewFit::DecodeTarget target { { 200, 150 }, true, true };
    for (const auto &[name, content] :
         { std::pair { QByteArray("a.heic"), CameraFormats::heif(large, false) },
           std::pair { QByteArray("a.jxl"), CameraFormats::jpegXl(large) },
           std::pair { QByteArray("a.webp"), CameraFormats::webp(large) },
           std::pair { QByteArray("a.dng"), CameraFormats::dng({ 800, 600 }, 1, large) } }) {
        const Picture picture
            = PictureLoader::load(Fixtures::writeFile(m_folder->path(), name, content), target);
        // The reported size stays the stored 800 x 600 while the decoded image fits the area, for
        // each of the four kinds.
        QCOMPARE(picture.size, QSize(800, 600));
        QVERIFY2(picture.image.width() <= 200 && picture.image.height() <= 150, name.constData());
    }
}

void TestPhotoFormats::readsFilesLargerThanOneReadingStep()
{
    // Noise, red above and blue below: its picture data are more than libheif asks of the loader's device
    // in one read, which the device hands over in steps.
    QImage noisy = CameraFormats::redOverBlue({ 1280, 960 });
    // A linear congruential generator seeded with 1, so the noise is the same on every run. state
    // >> 27 keeps the top five bits (0 to 31), so n runs from -16 to 15 and green from 0 to 31.
    quint32 state = 1;
    for (int y = 0; y < noisy.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(noisy.scanLine(y));
        for (int x = 0; x < noisy.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            const int n = int(state >> 27) - 16;
            line[x] = qRgb(std::clamp(qRed(line[x]) + n, 0, 255), std::clamp(n + 16, 0, 255),
                           std::clamp(qBlue(line[x]) + n, 0, 255));
        }
    }
    const QByteArray content = CameraFormats::heif(noisy, false);
    // The noise keeps the HEIC above 1 MiB (1048576 bytes), more than one read from the device;
    // the size is printed if the check fails.
    QVERIFY2(content.size() > (1 << 20), qPrintable(QString::number(content.size())));
    const Picture picture = PictureLoader::load(Fixtures::writeFile(m_folder->path(), "large.heic", content),
                                                { { 320, 240 }, true, true });
    QCOMPARE(picture.size, QSize(1280, 960));
    // (160, 60) and (160, 180) are a quarter and three quarters down a 320 x 240 image, so this
    // check relies on the decode filling the 320 x 240 target.
    QVERIFY(near(picture.image.pixelColor(160, 60), Qt::red));
    QVERIFY(near(picture.image.pixelColor(160, 180), Qt::blue));
}

void TestPhotoFormats::embeddedPreviewsComeFromTheFileItself()
{
    // A camera's JPEG: red, turned a quarter by its EXIF orientation, with a blue thumbnail of its own.
    QImage red(1600, 1200, QImage::Format_RGB32);
    red.fill(Qt::red);
    QImage blue(160, 120, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    const QByteArray jpeg = Fixtures::writeFile(m_folder->path(), "IMG_0042.JPG",
                                                CameraFormats::jpegWithThumbnail(red, blue, 6));
    // The JPEG is stored 1600 x 1200 with orientation 6. The preview reports the upright full size
    // and carries the thumbnail turned the same way, 160 x 120 becoming 120 x 160.
    const std::optional<Picture> thumbnail = PictureLoader::embeddedPreview(jpeg);
    QVERIFY(thumbnail);
    QCOMPARE(thumbnail->size, QSize(1200, 1600)); // drawn as the photo will be
    QCOMPARE(thumbnail->image.size(), QSize(120, 160));
    QVERIFY(near(thumbnail->image.pixelColor(60, 80), Qt::blue));
    // The photo itself, once decoded, is the red one, upright the same way.
    const Picture photo = PictureLoader::load(jpeg);
    QCOMPARE(photo.size, QSize(1200, 1600));
    // The preview and the decoded photo name the same source, so the preview can stand in for the
    // photo until the decode arrives.
    QCOMPARE(photo.source, thumbnail->source);

    // A phone's HEIC with a thumbnail.
    const QByteArray heic
        = Fixtures::writeFile(m_folder->path(), "IMG_0043.HEIC",
                              CameraFormats::heif(CameraFormats::redOverBlue({ 640, 480 }), false, 1, 96));
    const std::optional<Picture> heicThumbnail = PictureLoader::embeddedPreview(heic);
    QVERIFY(heicThumbnail);
    QCOMPARE(heicThumbnail->size, QSize(640, 480));
    QVERIFY(heicThumbnail->image.width() <= 96 && heicThumbnail->image.height() <= 96);
    // Samples the middle column 10 pixels from the top, which lies in the red half.
    QVERIFY(near(heicThumbnail->image.pixelColor(heicThumbnail->image.width() / 2, 10), Qt::red));

    // Files without one: none, never another file's.
    for (const auto &[name, content] :
         { std::pair { QByteArray("plain.jpg"), Fixtures::encodedImage(red, "jpeg") },
           std::pair { QByteArray("plain.heic"),
                       CameraFormats::heif(CameraFormats::redOverBlue({ 64, 48 }), false) },
           std::pair { QByteArray("a.png"), Fixtures::encodedImage(red, "png") },
           std::pair { QByteArray("broken.jpg"),
                       QByteArray::fromHex("ffd8ffe100104578696600004949") + QByteArray("*\0", 2) } })
        QVERIFY2(!PictureLoader::embeddedPreview(Fixtures::writeFile(m_folder->path(), name, content)),
                 name.constData());
}

namespace {

// Every hue at full and half strength, light to dark: the weights of each colour in luma and chroma show.
QImage colourful(QSize size)
{
    // Hue follows x from 0 to 358. Saturation cycles every 64 rows from 255 down to 129, and value
    // falls with y: for 480 rows the last row has 255 - 479 * 200 / 480 = 56.
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixelColor(
                x, y,
                QColor::fromHsv(x * 359 / size.width(), 255 - (y % 64) * 2, 255 - y * 200 / size.height()));
    return image;
}

// libheif's own conversion of the file's primary picture to RGB.
QImage libheifRgb(const QByteArray &content)
{
    // The context reads content without copying it, so content must outlive the context, which is
    // freed before returning.
    heif_context *context = heif_context_alloc();
    heif_image_handle *handle = nullptr;
    heif_image *image = nullptr;
    heif_context_read_from_memory_without_copy(context, content.data(), size_t(content.size()), nullptr);
    heif_context_get_primary_image_handle(context, &handle);
    QImage result;
    if (heif_decode_image(handle, &image, heif_colorspace_RGB, heif_chroma_interleaved_RGB, nullptr).code
        == heif_error_Ok) {
        int stride = 0;
        const uint8_t *pixels = heif_image_get_plane_readonly(image, heif_channel_interleaved, &stride);
        // The QImage only wraps libheif's plane; convertToFormat makes an owned copy before
        // heif_image_release frees that plane. If decoding fails the result stays null, and the
        // caller's size check then fails.
        result = QImage(pixels, heif_image_get_width(image, heif_channel_interleaved),
                        heif_image_get_height(image, heif_channel_interleaved), stride, QImage::Format_RGB888)
                     .convertToFormat(QImage::Format_RGB32);
        heif_image_release(image);
    }
    heif_image_handle_release(handle);
    heif_context_free(context);
    return result;
}

// Holds the largest single-channel difference and the mean over every channel of every pixel.
struct Difference
{
    int largest = 0;
    double mean = 0;
};

// Iterates over a's size, so b must be at least as large. Example: a 2 x 1 pair differing by (3,
// 0, 0) in one pixel gives largest 3 and mean 3 / 6 = 0.5.
Difference differenceOf(const QImage &a, const QImage &b)
{
    Difference difference;
    qint64 sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            for (const int d :
                 { qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q)) }) {
                difference.largest = std::max(difference.largest, d);
                sum += d;
            }
        }
    difference.mean = double(sum) / (3.0 * a.width() * a.height());
    return difference;
}

} // namespace

void TestPhotoFormats::heifColoursAreTheLibrarysOwn_data()
{
    QTest::addColumn<bool>("av1");
    QTest::addColumn<QSize>("size");
    QTest::newRow("HEIC") << false << QSize(640, 480);
    QTest::newRow("AVIF") << true << QSize(640, 480);
    // Chroma planes half as large, rounded up: the last column and row of chroma cover one pixel each.
    QTest::newRow("HEIC, odd sides") << false << QSize(641, 479);
}

void TestPhotoFormats::heifColoursAreTheLibrarysOwn()
{
    // At its own size the picture comes through libheif's own conversion to RGB; made smaller, it is turned
    // into RGB from its luma and chroma while it shrinks: the colours are the same either way.
    QFETCH(bool, av1);
    QFETCH(QSize, size);
    const QByteArray content = CameraFormats::heif(colourful(size), av1);
    QVERIFY(!content.isEmpty());
    const QImage reference = libheifRgb(content);
    QCOMPARE(reference.size(), size);
    const QByteArray path = Fixtures::writeFile(m_folder->path(), av1 ? "a.avif" : "a.heic", content);

    // Targeting the picture's own size gives a full-size decode, which must match libheif's
    // conversion to within 3 in every channel.
    const Picture whole = PictureLoader::load(path, { size, true, true });
    QCOMPARE(whole.image.size(), size);
    const Difference atOwnSize = differenceOf(whole.image, reference);
    QVERIFY2(atOwnSize.largest <= 3, qPrintable(QString::number(atOwnSize.largest)));

    // 150 x 113 asks for a smaller decode; the width check allows up to 160. The reference is
    // libheif's picture smoothly scaled to the same size, and only the mean difference is bounded,
    // since edges resample differently.
    const Picture small = PictureLoader::load(path, { { 150, 113 }, true, true });
    QCOMPARE(small.size, size);
    QVERIFY(small.image.width() <= 160);
    const Difference shrunk = differenceOf(
        small.image, reference.scaled(small.image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    QVERIFY2(shrunk.mean <= 2, qPrintable(QString::number(shrunk.mean)));
}

void TestPhotoFormats::stillWebpIsDecodedAtTheDrawnSize()
{
    // A still WebP is decoded by libwebp scaled as it is read: the colours of Qt's own decode, smaller.
    const QImage picture = colourful({ 640, 480 });
    // Stored 640 x 480 with orientation 6, so the loader must report 480 x 640 upright and decode
    // exactly at the 120 x 160 target.
    const QByteArray path = Fixtures::writeFile(m_folder->path(), "a.webp", CameraFormats::webp(picture, 6));
    const Picture small = PictureLoader::load(path, { { 120, 160 }, true, true });
    QCOMPARE(small.size, QSize(480, 640));
    QCOMPARE(small.image.size(), QSize(120, 160));
    QImage qtWhole;
    QVERIFY(qtWhole.load(QFile::decodeName(path), "webp"));
    // Qt's decode comes back in the stored orientation here, so it is turned 90 degrees before
    // scaling to match the loader's upright result.
    const QImage reference = qtWhole.transformed(QTransform().rotate(90))
                                 .scaled(small.image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const Difference difference = differenceOf(small.image, reference);
    QVERIFY2(difference.mean <= 3, qPrintable(QString::number(difference.mean)));
}

// Runs the tests under a QCoreApplication; QImage needs no GUI application for this.
QTEST_GUILESS_MAIN(TestPhotoFormats)
#include "tst_photoformats.moc"
