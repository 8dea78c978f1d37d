/*
 * Checks HeifLayout against HEIF files built in memory by HeifBoxes and CameraFormats.
 * decodedSizes must list the sizes a decode of one item allocates, following grids, overlays,
 * identities and alpha pictures; it must give an empty list for a file it cannot read through, and
 * throw the out-of-bounds Failure for cycles, deep chains and sides beyond an int. primaryUpright
 * must give the quarter turns and mirror of the primary picture only when that picture is one
 * coded picture of the asked type. Both calls start with the device seeked to byte 3 and must
 * leave it there.
 */
#include "CameraFormats.h"
#include "Failure.h"
#include "Fixtures.h"
#include "HeifBoxes.h"
#include "HeifLayout.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

using HeifBoxes::Item;

namespace {

// The exact message the bounds test expects from every Failure thrown by decodedSizes.
const QString OutOfBounds = u"This HEIF picture cannot be read: its layout is out of bounds"_qs;

} // namespace

class TestHeifLayout : public QObject
{
    Q_OBJECT

private slots:
    void tellsTheSizesADecodeAllocates_data();
    void tellsTheSizesADecodeAllocates();
    void readsNoFurtherThanItsBounds_data();
    void readsNoFurtherThanItsBounds();
    void tellsHowThePrimaryPictureIsTurnedAndMirrored_data();
    void tellsHowThePrimaryPictureIsTurnedAndMirrored();
};

void TestHeifLayout::tellsTheSizesADecodeAllocates_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<quint32>("item"); // 0: the primary one
    // The expected lists given here hold each size once and run from the largest area down, so
    // that is the order decodedSizes must return.
    QTest::addColumn<QList<QSize>>("sizes");

    const QSize tile(64, 48);
    QTest::newRow("one coded picture")
        << HeifBoxes::file({ { 1, "hvc1", tile } }, 1) << 0u << QList<QSize> { tile };
    // Both tiles are 64 x 48, so the list holds that size once beside the 128 x 48 canvas.
    QTest::newRow("a grid's canvas and its tiles") << HeifBoxes::file(
        { { 1, "hvc1", tile },
          { 2, "hvc1", tile },
          { 3, "grid", { 128, 48 }, { 1, 2 }, 0, HeifBoxes::gridDescription({ 128, 48 }, 1, 2) } },
        3) << 0u << QList<QSize> { { 128, 48 }, tile };
    // As in the file found: its own ispe tells a small size, its description a large canvas.
    QTest::newRow("a grid's canvas larger than its ispe") << HeifBoxes::file(
        { { 1, "hvc1", tile },
          { 2, "grid", { 40, 30 }, { 1 }, 0, HeifBoxes::gridDescription({ 11264, 7680 }, 1, 1) } },
        2) << 0u << QList<QSize> { { 11264, 7680 }, tile, { 40, 30 } };
    // The last argument asks for the 32-bit form of the canvas fields, which a side of 70000 needs
    // because it is larger than 65535.
    QTest::newRow("a grid's canvas in 32 bits") << HeifBoxes::file(
        { { 1, "hvc1", tile },
          { 2, "grid", tile, { 1 }, 0, HeifBoxes::gridDescription({ 70000, 3 }, 1, 1, true) } },
        2) << 0u << QList<QSize> { { 70000, 3 }, tile };
    // The last field of the item puts the overlay's description in the mdat rather than beside the
    // item, so the canvas must be found there.
    QTest::newRow("an overlay's canvas, its description in the mdat") << HeifBoxes::file(
        { { 1, "hvc1", tile },
          { 2, "iovl", tile, { 1 }, 0, HeifBoxes::overlayDescription({ 28399, 25655 }, 1), true } },
        2) << 0u << QList<QSize> { { 28399, 25655 }, tile };
    QTest::newRow("an overlay's canvas in 32 bits") << HeifBoxes::file(
        { { 1, "hvc1", tile },
          { 2, "iovl", tile, { 1 }, 0, HeifBoxes::overlayDescription({ 16384, 16385 }, 1, true) } },
        2) << 0u << QList<QSize> { { 16384, 16385 }, tile };
    // As in a file found: libheif reads a reference box that claims to run past its iref box, as far as it
    // goes.
    QByteArray pastItsEnd
        = HeifBoxes::file({ { 1, "hvc1", { 20000, 20000 } },
                            { 2, "iovl", tile, { 1 }, 0, HeifBoxes::overlayDescription(tile, 1) } },
                          2);
    // The four bytes before the "dimg" type are the size field of that reference box, and they are
    // overwritten with a size larger than the iref box holds; the overlay's reference to item 1
    // must still be read.
    const qsizetype references = pastItsEnd.indexOf("dimg") - 4;
    pastItsEnd.replace(references, 4, Fixtures::be32(0x0100000e));
    QTest::newRow("a reference box running past its end")
        << pastItsEnd << 0u << QList<QSize> { { 20000, 20000 }, tile };
    // A 20000 x 20000 layer on a 64 x 48 canvas is still counted at its full size.
    QTest::newRow("an overlay's layer larger than its canvas")
        << HeifBoxes::file({ { 1, "hvc1", { 20000, 20000 } },
                             { 2, "iovl", tile, { 1 }, 0, HeifBoxes::overlayDescription(tile, 1) } },
                           2)
        << 0u << QList<QSize> { { 20000, 20000 }, tile };
    // The primary grid 4 is made of overlay 3, which is made of identity 2, which is made of coded
    // picture 1; every canvas and ispe along the chain counts, and the 64 x 48 ispe shared by grid
    // and overlay appears once.
    QTest::newRow("a grid of overlays of identities")
        << HeifBoxes::file({ { 1, "hvc1", { 30, 20 } },
                             { 2, "iden", { 20, 30 }, { 1 } },
                             { 3, "iovl", tile, { 2 }, 0, HeifBoxes::overlayDescription({ 5000, 4000 }, 1) },
                             { 4, "grid", tile, { 3 }, 0, HeifBoxes::gridDescription({ 6000, 100 }, 1, 1) } },
                           4)
        << 0u << QList<QSize> { { 5000, 4000 }, { 6000, 100 }, tile, { 30, 20 }, { 20, 30 } };
    // Item 2 is the primary picture's alpha, and the row expects its 9000 x 9000 to come first as
    // the larger area.
    QTest::newRow("the alpha of the primary picture")
        << HeifBoxes::file({ { 1, "hvc1", tile }, { 2, "hvc1", { 9000, 9000 }, {}, 1 } }, 1) << 0u
        << QList<QSize> { { 9000, 9000 }, tile };
    QTest::newRow("the alpha of a tile")
        << HeifBoxes::file({ { 1, "hvc1", tile },
                             { 2, "grid", tile, { 1 }, 0, HeifBoxes::gridDescription(tile, 1, 1) },
                             { 3, "hvc1", { 9000, 9000 }, {}, 1 } },
                           2)
        << 0u << QList<QSize> { { 9000, 9000 }, tile };
    // Another picture of the file is no part of the primary one's decode.
    const QByteArray twoPictures = HeifBoxes::file({ { 1, "hvc1", tile }, { 2, "hvc1", { 160, 120 } } }, 1);
    // Item 0 selects the primary picture, so item 2's 160 x 120 is left out; the next row asks for
    // item 2 by number and gets only its size.
    QTest::newRow("the primary picture of two") << twoPictures << 0u << QList<QSize> { tile };
    QTest::newRow("the other picture of two") << twoPictures << 2u << QList<QSize> { { 160, 120 } };
    QTest::newRow("a tile used twice") << HeifBoxes::file(
        { { 1, "hvc1", tile },
          { 2, "grid", { 128, 48 }, { 1, 1 }, 0, HeifBoxes::gridDescription({ 128, 48 }, 1, 2) } },
        2) << 0u << QList<QSize> { { 128, 48 }, tile };
    // A 16-byte ftyp box of brand heic with nothing after it; with no meta box the result is an
    // empty list, not a throw.
    QTest::newRow("no meta box") << QByteArray("\0\0\0\x10"
                                               "ftypheic\0\0\0\0",
                                               16)
                                 << 0u << QList<QSize> {};
    const QByteArray grid
        = HeifBoxes::file({ { 1, "hvc1", tile },
                            { 2, "grid", tile, { 1 }, 0, HeifBoxes::gridDescription({ 300, 200 }, 1, 1) } },
                          2);
    // Cut just before the iprp box, the meta box is incomplete and the call gives an empty list
    // rather than a Failure.
    QTest::newRow("cut off in the meta box") << grid.left(grid.indexOf("iprp")) << 0u << QList<QSize> {};
    // Five zero bytes are no grid description, so only the grid's ispe, the same 64 x 48 as its
    // tile, is counted.
    QTest::newRow("a grid without its description")
        << HeifBoxes::file({ { 1, "hvc1", tile }, { 2, "grid", tile, { 1 }, 0, QByteArray(5, '\0') } }, 2)
        << 0u << QList<QSize> { tile };
}

void TestHeifLayout::tellsTheSizesADecodeAllocates()
{
    QFETCH(QByteArray, file);
    QFETCH(quint32, item);
    QFETCH(QList<QSize>, sizes);
    QBuffer device(&file);
    QVERIFY(device.open(QIODevice::ReadOnly));
    // Starting away from byte 0 shows that decodedSizes reads from the file's start and puts the
    // position back.
    QVERIFY(device.seek(3));
    QCOMPARE(HeifLayout::decodedSizes(device, item), sizes);
    QCOMPARE(device.pos(), 3); // where libheif left it
}

void TestHeifLayout::readsNoFurtherThanItsBounds_data()
{
    QTest::addColumn<QByteArray>("file");

    const QSize tile(64, 48);
    // 0x80000000 is one more than the largest int, so this side must be refused.
    QTest::newRow("a side beyond an int's") << HeifBoxes::file(
        { { 1, "hvc1", tile },
          { 2, "iovl", tile, { 1 }, 0, HeifBoxes::overlayDescription(0x80000000u, 1, 1) } },
        2);
    // Each row in this table has a cycle, a depth or a size that the layout reader must stop at
    // with the out-of-bounds Failure.
    QTest::newRow("a grid made of itself")
        << HeifBoxes::file({ { 1, "grid", tile, { 1 }, 0, HeifBoxes::gridDescription(tile, 1, 1) } }, 1);
    QTest::newRow("a grid and an overlay made of each other")
        << HeifBoxes::file({ { 1, "grid", tile, { 2 }, 0, HeifBoxes::gridDescription(tile, 1, 1) },
                             { 2, "iovl", tile, { 1 }, 0, HeifBoxes::overlayDescription(tile, 1) } },
                           1);
    QTest::newRow("a picture the alpha of its alpha")
        << HeifBoxes::file({ { 1, "hvc1", tile, {}, 2 }, { 2, "hvc1", tile, {}, 1 } }, 1);
    QList<Item> chain { { 1, "hvc1", tile } };
    // Items 2 to 12 are identities, each made of the one before, giving a chain of eleven
    // derivations down to coded picture 1.
    for (quint32 id = 2; id <= 12; ++id)
        chain.append({ id, "iden", tile, { id - 1 } });
    QTest::newRow("identities twelve deep") << HeifBoxes::file(chain, 12);
}

void TestHeifLayout::readsNoFurtherThanItsBounds()
{
    QFETCH(QByteArray, file);
    QBuffer device(&file);
    QVERIFY(device.open(QIODevice::ReadOnly));
    try {
        const QList<QSize> sizes = HeifLayout::decodedSizes(device);
        // Any return at all fails the row; only the out-of-bounds Failure passes.
        QFAIL(qPrintable(u"no failure, %1 sizes"_qs.arg(sizes.size())));
    } catch (const Failure &failure) {
        QCOMPARE(failure.message(), OutOfBounds);
    }
}

void TestHeifLayout::tellsHowThePrimaryPictureIsTurnedAndMirrored_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("codedType");
    QTest::addColumn<bool>("oneCodedPicture");
    // With EXIF orientation 6, for example, the expected value is 3: three quarter turns
    // anticlockwise.
    QTest::addColumn<int>("quarters"); // anticlockwise
    QTest::addColumn<int>("mirror"); // -1: not, 0: top and bottom exchanged, 1: left and right

    QImage photo(320, 240, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    const QByteArray hevc("hvc1");
    QTest::newRow("one HEVC picture") << CameraFormats::heif(photo, false) << hevc << true << 0 << -1;
    QTest::newRow("with its thumbnail and Exif")
        << CameraFormats::heif(photo, false, 1, 32, CameraFormats::exifWithDate("2024:07:14 10:00:00"))
        << hevc << true << 0 << -1;
    QTest::newRow("one AV1 picture") << CameraFormats::heif(photo, true) << QByteArray("av01") << true << 0
                                     << -1;
    QTest::newRow("one AV1 picture, asked for HEVC")
        << CameraFormats::heif(photo, true) << hevc << false << 0 << -1;
    // Turned and mirrored by the properties libheif writes for the orientation (EXIF numbering).
    QTest::newRow("mirrored left to right") << CameraFormats::heif(photo, false, 2) << hevc << true << 0 << 1;
    QTest::newRow("upside down") << CameraFormats::heif(photo, false, 3) << hevc << true << 2 << -1;
    QTest::newRow("mirrored top to bottom") << CameraFormats::heif(photo, false, 4) << hevc << true << 0 << 0;
    QTest::newRow("turned and mirrored") << CameraFormats::heif(photo, false, 5) << hevc << true << 3 << 1;
    QTest::newRow("turned a quarter") << CameraFormats::heif(photo, false, 6) << hevc << true << 3 << -1;
    QTest::newRow("turned the other way") << CameraFormats::heif(photo, false, 8) << hevc << true << 1 << -1;
    // Odd sides: libheif 1.15 writes a grid of one larger picture, its canvas the picture's size.
    QTest::newRow("odd sides") << CameraFormats::heif(photo.copy(0, 0, 321, 241), false) << hevc << false << 0
                               << -1;
    QTest::newRow("a grid") << HeifBoxes::derivedHeic("grid", { 64, 48 }) << hevc << false << 0 << -1;
    QTest::newRow("an overlay") << HeifBoxes::derivedHeic("iovl", { 64, 48 }) << hevc << false << 0 << -1;
    QTest::newRow("an identity") << HeifBoxes::file(
        { { 1, "hvc1", { 64, 48 } }, { 2, "iden", { 64, 48 }, { 1 } } }, 2)
                                 << hevc << false << 0 << -1;
    QTest::newRow("no meta box") << QByteArray("\0\0\0\x10"
                                               "ftypheic\0\0\0\0",
                                               16)
                                 << hevc << false << 0 << -1;
}

void TestHeifLayout::tellsHowThePrimaryPictureIsTurnedAndMirrored()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, codedType);
    QFETCH(bool, oneCodedPicture);
    QFETCH(int, quarters);
    QFETCH(int, mirror);
    // An empty file would yield no value, so rows that expect none would pass without testing
    // anything.
    QVERIFY(!file.isEmpty());
    QBuffer device(&file);
    QVERIFY(device.open(QIODevice::ReadOnly));
    QVERIFY(device.seek(3));
    // Packs the four characters big-endian into one number, so "hvc1" gives 0x68766331.
    const quint32 type = (quint32(uchar(codedType[0])) << 24) | (quint32(uchar(codedType[1])) << 16)
        | (quint32(uchar(codedType[2])) << 8) | quint32(uchar(codedType[3]));
    const std::optional<HeifLayout::Upright> upright = HeifLayout::primaryUpright(device, type);
    // A value is expected only for one coded picture of the asked type; AV1 asked as HEVC, grids,
    // overlays, identities and a file without a meta box give none.
    QCOMPARE(upright.has_value(), oneCodedPicture);
    if (upright) {
        QCOMPARE(upright->quarters, quarters);
        QCOMPARE(upright->mirror, mirror);
    }
    QCOMPARE(device.pos(), 3);
}

QTEST_GUILESS_MAIN(TestHeifLayout)

#include "tst_heiflayout.moc"
