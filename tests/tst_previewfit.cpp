/*
 * Checks PreviewFit's two size calculations against tables of worked cases, most in a 650 × 487
 * area: drawnSize gives the size a picture is drawn at for each combination of its two flags, and
 * decodeSize the size to decode it at before drawing. Each row is compared whole with QCOMPARE, so
 * a one-pixel difference in rounding fails it.
 */
#include "PreviewFit.h"

#include <QTest>

class TestPreviewFit : public QObject
{
    Q_OBJECT

private slots:
    void drawnSize_data();
    void drawnSize();
    void decodeSize_data();
    void decodeSize();
};

void TestPreviewFit::drawnSize_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<bool>("proportional");
    QTest::addColumn<QSize>("drawn");

    const QSize area(650, 487);
    // The worked examples, with both settings on as at start-up.
    QTest::newRow("landscape photo") << QSize(800, 600) << area << true << true << QSize(650, 487);
    // 487 / 800 of 600 is 365.25, drawn 365 wide; here the height limits the fit.
    QTest::newRow("portrait photo") << QSize(600, 800) << area << true << true << QSize(365, 487);
    QTest::newRow("small picture enlarged") << QSize(100, 50) << area << true << true << QSize(650, 325);
    QTest::newRow("placeholder") << QSize(1680, 1260) << area << true << true << QSize(650, 487);
    // 650 / 1920 of 1080 is 365.625, drawn 365 high, leaving 122 of the 487 rows below it empty.
    QTest::newRow("16:9 leaves a band below") << QSize(1920, 1080) << area << true << true << QSize(650, 365);

    // The other three combinations, for a picture that fits and one that does not.
    QTest::newRow("stretch only, small") << QSize(100, 50) << area << true << false << area;
    QTest::newRow("stretch only, large") << QSize(800, 600) << area << true << false << area;
    QTest::newRow("proportional only, small") << QSize(100, 50) << area << false << true << QSize(100, 50);
    QTest::newRow("proportional only, large") << QSize(600, 800) << area << false << true << QSize(365, 487);
    QTest::newRow("neither, small") << QSize(100, 50) << area << false << false << QSize(100, 50);
    QTest::newRow("neither, large") << QSize(800, 600) << area << false << false << QSize(800, 600);

    QTest::newRow("empty picture") << QSize(0, 0) << area << true << true << QSize();
    // A zero side gives the default, invalid QSize rather than a size scaled from it.
    QTest::newRow("zero height") << QSize(10, 0) << area << true << true << QSize();
    // Products beyond 32 bits must not wrap around.
    QTest::newRow("huge picture") << QSize(100000, 80000) << QSize(40000, 30000) << true << true
                                  << QSize(37500, 30000);
}

void TestPreviewFit::drawnSize()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, area);
    QFETCH(bool, stretch);
    QFETCH(bool, proportional);
    QFETCH(QSize, drawn);
    QCOMPARE(PreviewFit::drawnSize(picture, area, stretch, proportional), drawn);
}

void TestPreviewFit::decodeSize_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<bool>("proportional");
    QTest::addColumn<QSize>("decoded");

    const QSize area(650, 487);
    // 6000 × 4500 has the area's 4:3 shape, so it is decoded at the drawn 650 × 487 rather than at
    // its own size.
    QTest::newRow("landscape photo") << QSize(6000, 4500) << area << true << QSize(650, 487);
    QTest::newRow("portrait photo") << QSize(4500, 6000) << area << true << QSize(365, 487);
    QTest::newRow("16:9") << QSize(1920, 1080) << area << true << QSize(650, 365);
    // Drawn distorted: decoded evenly, large enough to cover both sides.
    QTest::newRow("distorted") << QSize(6000, 8000) << area << false << QSize(650, 867);
    // Never decoded larger than the picture is.
    QTest::newRow("small picture") << QSize(100, 50) << area << true << QSize(100, 50);
    // An empty area sets no bound, so the picture's own size comes back.
    QTest::newRow("no area: own size") << QSize(6000, 4500) << QSize() << true << QSize(6000, 4500);
    // Unlike drawnSize, an empty picture gives a valid 0 × 0 rather than an invalid QSize.
    QTest::newRow("empty picture") << QSize(0, 0) << area << true << QSize(0, 0);
    // Drawn less than a pixel high: decoded one pixel high all the same.
    QTest::newRow("a thin line") << QSize(1048588, 9) << area << true << QSize(650, 1);
}

void TestPreviewFit::decodeSize()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, area);
    QFETCH(bool, proportional);
    QFETCH(QSize, decoded);
    // The braced options pass true as their second value in every row; only the area and the last
    // flag vary.
    QCOMPARE(PreviewFit::decodeSize(picture, { area, true, proportional }), decoded);
}

// No application object is created: the functions under test only compute sizes.
QTEST_APPLESS_MAIN(TestPreviewFit)
#include "tst_previewfit.moc"
