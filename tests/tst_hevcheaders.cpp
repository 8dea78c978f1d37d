/*
 * Checks HevcHeaders::describe on HEVC streams that HevcUnits builds from a sequence parameter
 * set, a picture parameter set and a slice. describe must read the picture size from the sequence
 * parameter set and the tiles and wavefronts flags from the picture parameter set. It must read
 * nothing after the first slice, and it must give an invalid size and false flags for what is cut
 * short or empty.
 */
#include "HevcHeaders.h"
#include "HevcUnits.h"

#include <QTest>

using HevcUnits::pictureParameterSet;
using HevcUnits::sequenceParameterSet;
using HevcUnits::units;

class TestHevcHeaders : public QObject
{
    Q_OBJECT

private slots:
    void readsSizeAndParallelism_data();
    void readsSizeAndParallelism();
};

void TestHevcHeaders::readsSizeAndParallelism_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("tiles");
    QTest::addColumn<bool>("wavefronts");

    // The same slice bytes serve every row and stand only as the unit that ends the headers.
    const QByteArray slice = QByteArray::fromHex("2601af1d80a3ffff");
    QTest::newRow("a camera's picture in wavefronts")
        << units({ sequenceParameterSet({ 4032, 3024 }, 0), pictureParameterSet(false, true), slice })
        << QSize(4032, 3024) << false << true;
    QTest::newRow("a grid's tile, neither")
        << units({ sequenceParameterSet({ 512, 512 }, 0), pictureParameterSet(false, false), slice })
        << QSize(512, 512) << false << false;
    QTest::newRow("tiles") << units(
        { sequenceParameterSet({ 8192, 5464 }, 0), pictureParameterSet(true, false), slice })
                           << QSize(8192, 5464) << true << false;
    // Three sub-layers put more fields before the size, which must still be found at 1920 x 1080.
    QTest::newRow("sub-layers before the size")
        << units({ sequenceParameterSet({ 1920, 1080 }, 3), pictureParameterSet(true, true) })
        << QSize(1920, 1080) << true << true;
    // Once the slice is met, the later picture parameter set is ignored, so both flags stay false.
    QTest::newRow("the parameter sets after the slice are not read")
        << units({ sequenceParameterSet({ 640, 480 }, 0), slice, pictureParameterSet(true, true) })
        << QSize(640, 480) << false << false;
    // Only the size is lost when the sequence parameter set is cut to 12 bytes; the picture
    // parameter set that follows is still read, so wavefronts stays true.
    QTest::newRow("a sequence parameter set cut short")
        << units({ sequenceParameterSet({ 4032, 3024 }, 0).first(12), pictureParameterSet(false, true) })
        << QSize() << false << true;
    // Cutting the framed stream to 20 bytes leaves a unit whose length runs past the end, so
    // nothing is read from it.
    QTest::newRow("a length past the end")
        << units({ sequenceParameterSet({ 4032, 3024 }, 0) }).first(20) << QSize() << false << false;
    QTest::newRow("nothing") << QByteArray() << QSize() << false << false;
}

void TestHevcHeaders::readsSizeAndParallelism()
{
    QFETCH(QByteArray, stream);
    QFETCH(QSize, size);
    QFETCH(bool, tiles);
    QFETCH(bool, wavefronts);
    const HevcHeaders::Stream described = HevcHeaders::describe(stream);
    QCOMPARE(described.size, size);
    QCOMPARE(described.tiles, tiles);
    QCOMPARE(described.wavefronts, wavefronts);
}

QTEST_GUILESS_MAIN(TestHevcHeaders)
#include "tst_hevcheaders.moc"
