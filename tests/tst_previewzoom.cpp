#include "CameraFormats.h"
#include "Exif.h"
#include "Failure.h"
#include "Fixtures.h"
#include "MemoryBudget.h"
#include "PictureLoader.h"
#include "PreviewZoom.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QTest>

namespace {

const QSizeF Area(650, 487);

// Colours that tell every place apart: red grows to the right, green downwards, and blue squares of 64
// pixels alternate, so that a part decoded from the wrong place, turned the wrong way or shifted by a few
// pixels differs from the picture.
QImage placesPattern(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = qRgb(x * 255 / size.width(), y * 255 / size.height(), (x / 64 + y / 64) % 2 ? 230 : 20);
    }
    return image;
}

// The mean difference of the channels, 0 to 255, of two images of one size.
double meanDifference(const QImage &one, const QImage &other)
{
    const QImage a = one.convertToFormat(QImage::Format_RGB32);
    const QImage b = other.convertToFormat(QImage::Format_RGB32);
    qint64 sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *lineA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *lineB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            sum += qAbs(qRed(lineA[x]) - qRed(lineB[x])) + qAbs(qGreen(lineA[x]) - qGreen(lineB[x]))
                + qAbs(qBlue(lineA[x]) - qBlue(lineB[x]));
    }
    return double(sum) / (3.0 * a.width() * a.height());
}

} // namespace

class TestPreviewZoom : public QObject
{
    Q_OBJECT

private slots:
    void actualSize_data();
    void actualSize();
    void clamped_data();
    void clamped();
    void zoomedAround_data();
    void zoomedAround();
    void zoomingInAndOutAgainComesBackToTheSameDrawing();
    void visiblePart_data();
    void visiblePart();
    void wantedRegion_data();
    void wantedRegion();
    void serves_data();
    void serves();

    void aJpegRegionIsDecodedAloneAtTheScaleAsked_data();
    void aJpegRegionIsDecodedAloneAtTheScaleAsked();
    void aJpegRegionHasThePixelsOfTheWholePictureReadAtItsScale_data();
    void aJpegRegionHasThePixelsOfTheWholePictureReadAtItsScale();
    void aRegionCutFromOneReadBeforeHasThePixelsOfItsOwnRead_data();
    void aRegionCutFromOneReadBeforeHasThePixelsOfItsOwnRead();
    void aRegionOfAJpegFileLargerThanAPictureMayTakeIsRefused();
    void theNextRegionIsReadFromTheBytesHeldUntilTheyAreLetGo();
    void otherFormatsAreDecodedWholeOnceForEveryView_data();
    void otherFormatsAreDecodedWholeOnceForEveryView();
};

void TestPreviewZoom::actualSize_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSizeF>("fitted");
    QTest::addColumn<qreal>("pixelRatio");
    QTest::addColumn<QSizeF>("actual");
    QTest::newRow("fitted keeping its shape")
        << QSize(6000, 4000) << QSizeF(650, 433) << 1.0 << QSizeF(6000, 4000);
    QTest::newRow("a screen at 200 %") << QSize(6000, 4000) << QSizeF(650, 433) << 2.0 << QSizeF(3000, 2000);
    QTest::newRow("drawn at its own size") << QSize(100, 50) << QSizeF(100, 50) << 1.0 << QSizeF(100, 50);
    // Stretched out of shape: enlarged evenly until neither side leaves a pixel of the picture out.
    QTest::newRow("stretched out of shape")
        << QSize(100, 50) << QSizeF(650, 487) << 1.0 << QSizeF(650, 487) * (100.0 / 650);
    QTest::newRow("an empty picture") << QSize() << QSizeF(650, 487) << 1.0 << QSizeF();
}

void TestPreviewZoom::actualSize()
{
    QFETCH(QSize, picture);
    QFETCH(QSizeF, fitted);
    QFETCH(qreal, pixelRatio);
    QFETCH(QSizeF, actual);
    QCOMPARE(PreviewZoom::actualSize(picture, fitted, pixelRatio), actual);
}

void TestPreviewZoom::clamped_data()
{
    QTest::addColumn<QRectF>("drawn");
    QTest::addColumn<QRectF>("kept");
    QTest::newRow("within the edges") << QRectF(-200, -100, 1300, 866) << QRectF(-200, -100, 1300, 866);
    QTest::newRow("a gap on the left") << QRectF(100, -100, 1300, 866) << QRectF(0, -100, 1300, 866);
    QTest::newRow("a gap on the right") << QRectF(-900, -100, 1300, 866) << QRectF(-650, -100, 1300, 866);
    QTest::newRow("a gap at the top and bottom") << QRectF(-200, 50, 1300, 866) << QRectF(-200, 0, 1300, 866);
    QTest::newRow("a gap at the bottom") << QRectF(-200, -500, 1300, 866) << QRectF(-200, -379, 1300, 866);
    // Narrower than the area: it starts at the left edge, as the fitted portrait does.
    QTest::newRow("narrower than the area") << QRectF(-50, -100, 516, 689) << QRectF(0, -100, 516, 689);
    QTest::newRow("smaller both ways") << QRectF(30, 40, 200, 100) << QRectF(0, 0, 200, 100);
}

void TestPreviewZoom::clamped()
{
    QFETCH(QRectF, drawn);
    QFETCH(QRectF, kept);
    QCOMPARE(PreviewZoom::clamped(drawn, Area), kept);
}

void TestPreviewZoom::zoomedAround_data()
{
    QTest::addColumn<QRectF>("drawn");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QSizeF>("fitted");
    QTest::addColumn<QSizeF>("actual");
    QTest::addColumn<QRectF>("zoomed");

    const QSizeF fitted(650, 433);
    const QSizeF actual(6000, 4000);
    // The picture's point under the pointer, at 200 / 650 and 100 / 433 of it, stays under the pointer.
    QTest::newRow("in around the pointer") << QRectF(QPointF(0, 0), fitted) << QPointF(200, 100) << 2.0
                                           << fitted << actual << QRectF(-200, -100, 1300, 866);
    QTest::newRow("in again around another point")
        << QRectF(-200, -100, 1300, 866) << QPointF(600, 400) << 2.0 << fitted << actual
        << QRectF(-1000, -600, 2600, 1732);
    // Out at the bottom right corner: the point would leave a gap, so the drawing keeps to the edges.
    QTest::newRow("out at a corner keeps to the edges")
        << QRectF(-650, -379, 1300, 866) << QPointF(600, 450) << 1000.0 / 1300 << fitted << actual
        << QRectF(-350, 487 - 1000.0 / 1300 * 866, 1000, 1000.0 / 1300 * 866);
    QTest::newRow("out no further than fitted") << QRectF(-200, -100, 1300, 866) << QPointF(300, 200) << 0.25
                                                << fitted << actual << QRectF(QPointF(0, 0), fitted);
    QTest::newRow("a step in stops at the actual size")
        << QRectF(-2075, -1356, 4800, 3200) << QPointF(325, 243) << 1.5 << fitted << actual
        << QRectF(325 - 2400 * 6000.0 / 4800, 243 - 1599 * 4000.0 / 3200, 6000, 4000);
    QTest::newRow("a step out stops at the actual size")
        << QRectF(-3000, -2000, 9000, 6000) << QPointF(0, 0) << 0.5 << fitted << actual
        << QRectF(-2000, -4000.0 / 3, 6000, 4000);
    QTest::newRow("in beyond the actual size")
        << QRectF(0, 0, 6000, 4000) << QPointF(0, 0) << 2.0 << fitted << actual << QRectF(0, 0, 12000, 8000);
    QTest::newRow("in no further than eight times the actual size")
        << QRectF(0, 0, 40000, 26000) << QPointF(0, 0) << 2.0 << fitted << actual
        << QRectF(0, 0, 48000, 32000);
    // A small picture drawn at its own size grows from the top left corner while it is smaller than the area.
    QTest::newRow("a small picture") << QRectF(0, 0, 100, 50) << QPointF(50, 25) << 2.0 << QSizeF(100, 50)
                                     << QSizeF(100, 50) << QRectF(0, 0, 200, 100);
}

void TestPreviewZoom::zoomedAround()
{
    QFETCH(QRectF, drawn);
    QFETCH(QPointF, point);
    QFETCH(double, factor);
    QFETCH(QSizeF, fitted);
    QFETCH(QSizeF, actual);
    QFETCH(QRectF, zoomed);
    const QRectF result = PreviewZoom::zoomedAround(drawn, point, factor, fitted, actual, Area);
    QVERIFY2(
        qAbs(result.x() - zoomed.x()) < 1e-6 && qAbs(result.y() - zoomed.y()) < 1e-6
            && qAbs(result.width() - zoomed.width()) < 1e-6 && qAbs(result.height() - zoomed.height()) < 1e-6,
        qPrintable(
            u"%1, %2 %3 x %4"_qs.arg(result.x()).arg(result.y()).arg(result.width()).arg(result.height())));
}

void TestPreviewZoom::zoomingInAndOutAgainComesBackToTheSameDrawing()
{
    // Steps in and as many out around one point: no drift, and fitted again at the end.
    const QSizeF fitted(650, 433);
    const QSizeF actual(6000, 4000);
    QRectF drawn(QPointF(0, 0), fitted);
    QList<QRectF> seen { drawn };
    for (int step = 0; step < 5; ++step) {
        drawn = PreviewZoom::zoomedAround(drawn, { 400, 150 }, PreviewZoom::Step, fitted, actual, Area);
        seen.append(drawn);
    }
    QVERIFY(drawn.width() > 5 * fitted.width());
    for (int step = 4; step >= 0; --step) {
        drawn = PreviewZoom::zoomedAround(drawn, { 400, 150 }, 1 / PreviewZoom::Step, fitted, actual, Area);
        QVERIFY2(qAbs(drawn.x() - seen[step].x()) < 1e-6 && qAbs(drawn.width() - seen[step].width()) < 1e-6,
                 qPrintable(QString::number(step)));
    }
    QCOMPARE(drawn, QRectF(QPointF(0, 0), fitted));
}

void TestPreviewZoom::visiblePart_data()
{
    QTest::addColumn<QRectF>("drawn");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRectF>("shown");
    QTest::addColumn<QRectF>("part");
    QTest::newRow("the middle at its own size") << QRectF(-325, -250, 1300, 1000) << QSize(1300, 1000)
                                                << QRectF(0, 0, 650, 500) << QRectF(325, 250, 650, 500);
    QTest::newRow("twice its own size") << QRectF(-1300, -1000, 2600, 2000) << QSize(1300, 1000)
                                        << QRectF(0, 0, 650, 500) << QRectF(650, 500, 325, 250);
    QTest::newRow("fitted with a band below")
        << QRectF(0, 0, 650, 365) << QSize(1920, 1080) << QRectF(0, 0, 650, 487) << QRectF(0, 0, 1920, 1080);
    QTest::newRow("partly off the screens")
        << QRectF(0, 0, 650, 365) << QSize(1920, 1080) << QRectF(0, 0, 325, 487) << QRectF(0, 0, 960, 1080);
    QTest::newRow("none shown") << QRectF(700, 0, 650, 365) << QSize(1920, 1080) << QRectF(0, 0, 650, 487)
                                << QRectF();
}

void TestPreviewZoom::visiblePart()
{
    QFETCH(QRectF, drawn);
    QFETCH(QSize, picture);
    QFETCH(QRectF, shown);
    QFETCH(QRectF, part);
    QCOMPARE(PreviewZoom::visiblePart(drawn, picture, shown), part);
}

void TestPreviewZoom::wantedRegion_data()
{
    QTest::addColumn<QRectF>("drawn");
    QTest::addColumn<qreal>("pixelRatio");
    QTest::addColumn<QRect>("part");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("decoded");

    // A 6000 x 4000 photo in the 650 x 487 area. At its own size in the middle: 650 x 487 of it shown, a
    // quarter more on each side, widened to the 8-pixel grid.
    QTest::newRow("its own size, the middle")
        << QRectF(-2675, -1756.5, 6000, 4000) << 1.0 << QRect(2512, 1632, 976, 736) << 1.0 << QSize(976, 736);
    // Drawn larger than its own size: no more than its own pixels are decoded.
    QTest::newRow("twice its own size") << QRectF(-5675, -3756.5, 12000, 8000) << 1.0
                                        << QRect(2752, 1816, 496, 368) << 1.0 << QSize(496, 368);
    QTest::newRow("its own size on a screen at 200 %")
        << QRectF(-1337.5, -878.25, 3000, 2000) << 2.0 << QRect(2344, 1512, 1960, 1464) << 1.0
        << QSize(1960, 1464);
    // Twice as large as fitted: the top left quarter and a margin, at the scale drawn.
    QTest::newRow("twice fitted, at the top left")
        << QRectF(0, 0, 1300, 1300.0 * 4000 / 6000) << 1.0 << QRect(0, 0, 3752, 2816) << 1300.0 / 6000
        << QSize(813, 611);
    QTest::newRow("at the bottom right corner")
        << QRectF(-5350, -3513, 6000, 4000) << 1.0 << QRect(5184, 3384, 816, 616) << 1.0 << QSize(816, 616);
    QTest::newRow("nothing shown") << QRectF(700, 0, 6000, 4000) << 1.0 << QRect() << 0.0 << QSize();
}

void TestPreviewZoom::wantedRegion()
{
    QFETCH(QRectF, drawn);
    QFETCH(qreal, pixelRatio);
    QFETCH(QRect, part);
    QFETCH(double, scale);
    QFETCH(QSize, decoded);
    const PreviewZoom::Region region
        = PreviewZoom::wantedRegion(drawn, { 6000, 4000 }, QRectF(QPointF(0, 0), Area), pixelRatio);
    QCOMPARE(region.part, part);
    QCOMPARE(region.scale, scale);
    QCOMPARE(region.decodedSize(), decoded);
}

void TestPreviewZoom::serves_data()
{
    QTest::addColumn<QRect>("heldPart");
    QTest::addColumn<double>("heldScale");
    QTest::addColumn<bool>("served");
    // Wanted: a region at half scale for what shows 1000, 1000, 400 x 300 of the picture.
    QTest::newRow("the same region") << QRect(800, 800, 800, 704) << 0.5 << true;
    QTest::newRow("sharper and larger") << QRect(0, 0, 3000, 3000) << 1.0 << true;
    QTest::newRow("exactly what is visible") << QRect(1000, 1000, 400, 300) << 0.5 << true;
    QTest::newRow("less sharp") << QRect(800, 800, 800, 704) << 0.25 << false;
    QTest::newRow("a pixel short") << QRect(1000, 1000, 399, 300) << 1.0 << false;
    QTest::newRow("elsewhere") << QRect(0, 0, 800, 800) << 1.0 << false;
    QTest::newRow("none held") << QRect() << 0.0 << false;
}

void TestPreviewZoom::serves()
{
    QFETCH(QRect, heldPart);
    QFETCH(double, heldScale);
    QFETCH(bool, served);
    const PreviewZoom::Region wanted { QRect(800, 800, 800, 704), 0.5 };
    QCOMPARE(PreviewZoom::serves({ heldPart, heldScale }, wanted, QRectF(1000, 1000, 400, 300)), served);
}

void TestPreviewZoom::aJpegRegionIsDecodedAloneAtTheScaleAsked_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QRect>("part");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("closeEnough");

    // At its own size the part is the very pixels of a whole decode; smaller, a scaled copy of them.
    for (int orientation = 1; orientation <= 8; ++orientation) {
        QTest::addRow("orientation %d, own size", orientation)
            << orientation << QRect(600, 400, 480, 360) << 1.0 << 3.0;
        QTest::addRow("orientation %d, a third", orientation)
            << orientation << QRect(200, 104, 1200, 800) << 1.0 / 3 << 8.0;
    }
    // Parts touching the edges of a picture whose sides are off the block grid.
    QTest::newRow("bottom right corner, own size") << 1 << QRect(1600, 1200, 404, 302) << 1.0 << 3.0;
    QTest::newRow("bottom right corner, turned, a fifth") << 6 << QRect(1102, 898, 902, 604) << 0.2 << 8.0;
    QTest::newRow("the whole picture, an eighth") << 1 << QRect(0, 0, 2004, 1502) << 0.125 << 8.0;
}

void TestPreviewZoom::aJpegRegionIsDecodedAloneAtTheScaleAsked()
{
    QFETCH(int, orientation);
    QFETCH(QRect, part);
    QFETCH(double, scale);
    QFETCH(double, closeEnough);
    // 2004 x 1502 upright: neither side on the grid of JPEG's blocks. Stored turned so that the orientation
    // its EXIF block records turns it upright (6 and 8 undo each other; the others undo themselves).
    const QSize upright(2004, 1502);
    const QImage pattern = placesPattern(upright);
    const QImage stored = Exif::oriented(pattern, orientation == 6 ? 8 : orientation == 8 ? 6 : orientation);
    QImage thumbnail(16, 12, QImage::Format_RGB32);
    thumbnail.fill(Qt::gray);
    Fixtures::TemporaryFolder folder;
    const QByteArray path = Fixtures::writeFile(
        folder.path(), "photo.jpg", CameraFormats::jpegWithThumbnail(stored, thumbnail, orientation));
    QImageReader reader(QFile::decodeName(path));
    reader.setAutoTransform(true);
    const QImage whole = reader.read();
    QVERIFY2(meanDifference(whole, pattern) < 4, "the photo is not the pattern, upright");

    const PictureLoader::DecodedRegion region
        = PictureLoader::PictureFile(path).decodeRegion({ part, scale });
    QVERIFY(!region.sharpest);
    QCOMPARE(region.picture.size, upright);
    // The part asked for and no more than the blocks it lies in.
    QVERIFY(region.part.contains(part));
    QVERIFY(part.adjusted(-8, -8, 8, 8).contains(region.part));
    // Decoded at the scale asked: the size of the part at that scale, not of the whole picture.
    QCOMPARE(region.picture.image.size(), PreviewZoom::Region({ region.part, scale }).decodedSize());

    // Its pixels are those of the whole picture decoded upright, at that place.
    const QImage expected
        = whole.copy(region.part)
              .scaled(region.picture.image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const double difference = meanDifference(region.picture.image, expected);
    QVERIFY2(difference < closeEnough, qPrintable(QString::number(difference)));
}

void TestPreviewZoom::aJpegRegionHasThePixelsOfTheWholePictureReadAtItsScale_data()
{
    QTest::addColumn<QRect>("part");
    QTest::addColumn<int>("reduction");
    QTest::addColumn<QString>("kind");
    // Parts in the middle, at the corners and across the whole, read at full size and reduced by libjpeg.
    for (const int reduction : { 1, 2, 4, 8 }) {
        QTest::addRow("middle, 1/%d", reduction) << QRect(520, 392, 640, 480) << reduction << u"colour"_qs;
        QTest::addRow("top left, 1/%d", reduction) << QRect(0, 0, 528, 400) << reduction << u"colour"_qs;
        QTest::addRow("bottom right, 1/%d", reduction)
            << QRect(1536, 1152, 512, 384) << reduction << u"colour"_qs;
        QTest::addRow("whole, 1/%d", reduction) << QRect(0, 0, 2048, 1536) << reduction << u"colour"_qs;
    }
    QTest::newRow("grey, middle") << QRect(520, 392, 640, 480) << 1 << u"grey"_qs;
    QTest::newRow("progressive, middle, 1/2") << QRect(520, 392, 640, 480) << 2 << u"progressive"_qs;
}

void TestPreviewZoom::aJpegRegionHasThePixelsOfTheWholePictureReadAtItsScale()
{
    QFETCH(QRect, part);
    QFETCH(int, reduction);
    QFETCH(QString, kind);
    // Fine detail everywhere, with colours subsampled as cameras store them (Qt's writer halves both ways),
    // so that a block or a chroma sample taken from the wrong place shows.
    const QSize own(2048, 1536);
    QImage pattern = placesPattern(own);
    for (int y = 0; y < own.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(pattern.scanLine(y));
        for (int x = 0; x < own.width(); ++x)
            line[x] ^= ((x * 7 + y * 13) % 5) * 0x00091107u;
    }
    if (kind == u"grey")
        pattern = pattern.convertToFormat(QImage::Format_Grayscale8);
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setProgressiveScanWrite(kind == u"progressive");
        QVERIFY(writer.write(pattern));
    }
    Fixtures::TemporaryFolder folder;
    const QByteArray path = Fixtures::writeFile(folder.path(), "photo.jpg", bytes);
    QImageReader reader(QFile::decodeName(path));
    reader.setScaledSize(own / reduction);
    const QImage whole = reader.read().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(whole.size(), own / reduction);

    const PictureLoader::DecodedRegion region
        = PictureLoader::PictureFile(path).decodeRegion({ part, 1.0 / reduction });
    QCOMPARE(region.part, part);
    // The very pixels of the whole picture read at that scale.
    QCOMPARE(region.picture.image.convertToFormat(QImage::Format_RGB32),
             whole.copy(QRect(part.topLeft() / reduction, part.size() / reduction)));
}

void TestPreviewZoom::aRegionCutFromOneReadBeforeHasThePixelsOfItsOwnRead_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<PreviewZoom::Region>("before");
    QTest::addColumn<PreviewZoom::Region>("region");
    QTest::addColumn<bool>("cut");
    // A step in from the view before: a smaller part, at a larger scale that libjpeg reads at the same
    // reduction (a quarter up to 0.25, a half up to 0.5, the picture's own size above).
    for (const int orientation : { 1, 3, 6, 8 }) {
        QTest::addRow("orientation %d, a quarter", orientation)
            << orientation << PreviewZoom::Region { QRect(0, 0, 2004, 1502), 0.133 }
            << PreviewZoom::Region { QRect(248, 184, 1504, 1128), 0.1887 } << true;
        QTest::addRow("orientation %d, a half, at the bottom right", orientation)
            << orientation << PreviewZoom::Region { QRect(800, 600, 1204, 902), 0.27 }
            << PreviewZoom::Region { QRect(1200, 904, 804, 598), 0.38 } << true;
        QTest::addRow("orientation %d, own size", orientation)
            << orientation << PreviewZoom::Region { QRect(600, 400, 800, 600), 0.53 }
            << PreviewZoom::Region { QRect(704, 496, 560, 424), 0.75 } << true;
    }
    // Read at another reduction, or not covering it: read again.
    QTest::newRow("a sharper reduction") << 1 << PreviewZoom::Region { QRect(0, 0, 2004, 1502), 0.133 }
                                         << PreviewZoom::Region { QRect(600, 400, 800, 600), 0.27 } << false;
    QTest::newRow("a coarser reduction") << 1 << PreviewZoom::Region { QRect(600, 400, 800, 600), 0.27 }
                                         << PreviewZoom::Region { QRect(600, 400, 800, 600), 0.2 } << false;
    QTest::newRow("beside it") << 1 << PreviewZoom::Region { QRect(600, 400, 800, 600), 0.27 }
                               << PreviewZoom::Region { QRect(1000, 400, 800, 600), 0.3 } << false;
}

void TestPreviewZoom::aRegionCutFromOneReadBeforeHasThePixelsOfItsOwnRead()
{
    QFETCH(int, orientation);
    QFETCH(PreviewZoom::Region, before);
    QFETCH(PreviewZoom::Region, region);
    QFETCH(bool, cut);
    // As aJpegRegionIsDecodedAloneAtTheScaleAsked: off the block grid, stored turned, fine detail everywhere.
    const QSize upright(2004, 1502);
    const QImage stored = Exif::oriented(placesPattern(upright),
                                         orientation == 6       ? 8
                                             : orientation == 8 ? 6
                                                                : orientation);
    QImage thumbnail(16, 12, QImage::Format_RGB32);
    thumbnail.fill(Qt::gray);
    Fixtures::TemporaryFolder folder;
    const QByteArray path = Fixtures::writeFile(
        folder.path(), "photo.jpg", CameraFormats::jpegWithThumbnail(stored, thumbnail, orientation));
    const PictureLoader::PictureFile file(path);

    const PictureLoader::DecodedRegion first = file.decodeRegion(before);
    QCOMPARE(PictureLoader::canCutRegion(first, region), cut);
    const std::optional<PictureLoader::DecodedRegion> cutFrom = PictureLoader::cutRegion(first, region);
    QCOMPARE(cutFrom.has_value(), cut);
    if (!cut)
        return;
    // The very region, and the very pixels, that reading it again gives.
    const PictureLoader::DecodedRegion again = file.decodeRegion(region);
    QCOMPARE(cutFrom->part, again.part);
    QCOMPARE(cutFrom->picture.size, upright);
    QVERIFY(cutFrom->picture.source == again.picture.source);
    QVERIFY(!cutFrom->sharpest);
    QCOMPARE(cutFrom->picture.image.size(), again.picture.image.size());
    QCOMPARE(cutFrom->picture.image.convertToFormat(QImage::Format_RGB32),
             again.picture.image.convertToFormat(QImage::Format_RGB32));
    // Cut again from the cut, as the next step in is.
    QVERIFY(PictureLoader::canCutRegion(*cutFrom, region));
    QCOMPARE(PictureLoader::cutRegion(*cutFrom, region)->picture.image, cutFrom->picture.image);
}

void TestPreviewZoom::aRegionOfAJpegFileLargerThanAPictureMayTakeIsRefused()
{
    // A photo followed by a gigabyte of nothing, which takes no room on the disk: a region is read from the
    // file held whole, which is no picture at that size.
    Fixtures::TemporaryFolder folder;
    const QByteArray path = Fixtures::writeFile(folder.path(), "photo.jpg",
                                                Fixtures::encodedImage({ 1200, 900 }, Qt::blue, "jpeg"));
    QFile file(QFile::decodeName(path));
    QVERIFY(file.resize(MemoryBudget::Bytes + 1));
    try {
        PictureLoader::PictureFile(path).decodeRegion({ QRect(400, 304, 240, 176), 0.5 });
        QFAIL("the region was read");
    } catch (const Failure &failure) {
        QCOMPARE(failure.message(), u"This file is too large to show."_qs);
    }
}

void TestPreviewZoom::theNextRegionIsReadFromTheBytesHeldUntilTheyAreLetGo()
{
    Fixtures::TemporaryFolder folder;
    const QByteArray path = Fixtures::writeFile(folder.path(), "photo.jpg",
                                                Fixtures::encodedImage(placesPattern({ 1200, 900 }), "jpeg"));
    const PictureLoader::PictureFile photo(path);
    const PreviewZoom::Region whole { QRect(0, 0, 1200, 900), 1 };
    const QImage first = photo.decodeRegion(whole).picture.image;
    QVERIFY(!first.isNull());

    // The pictures' codes changed on the disk under the opened file, its headers as they were: a region read
    // again from the file would show the change.
    {
        QFile file(QFile::decodeName(path));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(file.size() * 2 / 3));
        QVERIFY(file.write(QByteArray(256, '\x55')) == 256);
    }
    const PictureLoader::PictureFile copy = photo; // a copy of the file shares what it holds
    QCOMPARE(copy.decodeRegion(whole).picture.image, first);
    photo.letGoOfContent();
    QVERIFY(copy.decodeRegion(whole).picture.image != first);
}

void TestPreviewZoom::otherFormatsAreDecodedWholeOnceForEveryView_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("PNG") << QByteArray("photo.png") << QByteArray("png");
    QTest::newRow("BMP") << QByteArray("photo.bmp") << QByteArray("bmp");
}

void TestPreviewZoom::otherFormatsAreDecodedWholeOnceForEveryView()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, format);
    Fixtures::TemporaryFolder folder;
    const QImage pattern = placesPattern({ 1200, 900 });
    const QByteArray path
        = Fixtures::writeFile(folder.path(), name, Fixtures::encodedImage(pattern, format.constData()));
    const PictureLoader::DecodedRegion region
        = PictureLoader::PictureFile(path).decodeRegion({ QRect(400, 304, 240, 176), 0.5 });
    QVERIFY(region.sharpest);
    QCOMPARE(region.part, QRect(0, 0, 1200, 900));
    QCOMPARE(region.picture.size, QSize(1200, 900));
    QCOMPARE(region.picture.image.convertToFormat(QImage::Format_RGB32), pattern);
}

QTEST_MAIN(TestPreviewZoom)
#include "tst_previewzoom.moc"
