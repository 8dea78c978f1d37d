/*
 * Drives PictureLoader::load and PictureLoader::PictureFile through files written into a fresh
 * temporary folder: pictures under every extension it accepts must come back at their size and
 * colour, and files it cannot show must fail with set messages, which failureOf captures through
 * Fixtures::failureMessageOf. Each data function builds the bytes, often by editing an encoded
 * image in place, and the matching test writes them with Fixtures::writeFile and checks the
 * result. The last test shares one opened PictureFile between two threads after another picture
 * has taken the file's name.
 */
#include "CameraFormats.h"
#include "Failure.h"
#include "Fixtures.h"
#include "PictureLoader.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <thread>

class TestPictureLoader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void showsEveryRegisteredFormat_data();
    void showsEveryRegisteredFormat();
    void reportsWhatCannotBeShown_data();
    void reportsWhatCannotBeShown();
    void reportsFilesThatCannotBeOpened_data();
    void reportsFilesThatCannotBeOpened();
    void zeroLengthFileIsAnEmptyPicture_data();
    void zeroLengthFileIsAnEmptyPicture();
    void turnsPhotosUpright();
    void showsLargeCameraPhotos();
    void aFileOfHolesIsNoPicture();
    void copiesReadTheFileOpenedOnTwoThreadsAtOnce();

private:
    // Runs load on path and returns what Fixtures::failureMessageOf makes of it; most tests
    // compare it with a set message, and the thread test treats an empty one as no failure.
    static QString failureOf(const QByteArray &path)
    {
        return Fixtures::failureMessageOf([&] { PictureLoader::load(path); });
    }
    // Replaced in init, so each test function, and each row of a data-driven one, writes into a
    // folder of its own and the previous folder object is destroyed.
    std::unique_ptr<Fixtures::TemporaryFolder> m_folder;
};

void TestPictureLoader::init()
{
    m_folder = std::make_unique<Fixtures::TemporaryFolder>();
    // A folder that could not be made fails the test before any file is written into it.
    QVERIFY(m_folder->isValid());
}

void TestPictureLoader::showsEveryRegisteredFormat_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QSize>("size");

    // Landscape and not square, so a swapped width and height fails the size checks; the icon
    // formats use the square size instead.
    const QSize size(24, 16);
    const QSize square(32, 32);
    const QByteArray jpeg = Fixtures::encodedImage(size, Qt::red, "jpeg");
    const QByteArray tiff = Fixtures::encodedImage(size, Qt::red, "tiff");
    QByteArray cursor = Fixtures::encodedImage(square, Qt::red, "ico");
    cursor[2] = 2; // an icon file whose type says cursor

    QTest::newRow("bmp") << QByteArray("a.bmp") << Fixtures::encodedImage(size, Qt::red, "bmp") << size;
    QTest::newRow("xpm") << QByteArray("a.xpm") << Fixtures::encodedImage(size, Qt::red, "xpm") << size;
    QTest::newRow("png") << QByteArray("a.png") << Fixtures::encodedImage(size, Qt::red, "png") << size;
    QTest::newRow("pbm") << QByteArray("a.pbm") << Fixtures::encodedImage(size, Qt::red, "pbm") << size;
    QTest::newRow("pgm") << QByteArray("a.pgm") << Fixtures::encodedImage(size, Qt::red, "pgm") << size;
    QTest::newRow("ppm") << QByteArray("a.ppm") << Fixtures::encodedImage(size, Qt::red, "ppm") << size;
    QTest::newRow("ico") << QByteArray("a.ico") << Fixtures::encodedImage(square, Qt::red, "ico") << square;
    QTest::newRow("cur") << QByteArray("a.cur") << cursor << square;
    QTest::newRow("icns") << QByteArray("a.icns") << Fixtures::encodedImage(square, Qt::red, "icns")
                          << square;
    QTest::newRow("jpg") << QByteArray("a.jpg") << jpeg << size;
    // The same JPEG bytes under upper-case and mixed-case names: the extension must be matched
    // without regard to case.
    QTest::newRow("JPG") << QByteArray("IMG_0042.JPG") << jpeg << size;
    QTest::newRow("Jpeg") << QByteArray("a.Jpeg") << jpeg << size;
    QTest::newRow("jpe") << QByteArray("a.jpe") << jpeg << size;
    QTest::newRow("jfif") << QByteArray("a.jfif") << jpeg << size;
    QTest::newRow("tif") << QByteArray("a.tif") << tiff << size;
    QTest::newRow("TIFF") << QByteArray("scan.TIFF") << tiff << size;
    // An icon whose table of contents lists its one entry, as Apple's tools write them.
    QByteArray listedIcon = Fixtures::encodedImage(square, Qt::red, "icns");
    // Inserts 16 bytes after the 8-byte file header: the tag, a big-endian length of 16 (its own
    // 8-byte header plus one 8-byte entry), and a copy of the first entry's type and length from
    // offsets 8 to 15.
    listedIcon.insert(8, QByteArray("TOC \0\0\0\x10", 8) + listedIcon.mid(8, 8));
    // The file grew by those 16 bytes, so the big-endian total length at offset 4 is rewritten to
    // the new size; otherwise the header would disagree with the file.
    listedIcon.replace(4, 4, Fixtures::be32(quint32(listedIcon.size())));
    QTest::newRow("icns with a table") << QByteArray("a.icns") << listedIcon << square;
    QTest::newRow("gif") << QByteArray("a.gif") << Fixtures::tinyGif() << QSize(1, 1);
    // Byte 0xE9 on its own is not valid UTF-8, so the name must reach the file system as the raw
    // bytes given.
    QTest::newRow("name not UTF-8") << QByteArray("caf\xe9.png")
                                    << Fixtures::encodedImage(size, Qt::red, "png") << size;
    QTest::newRow("dot in name") << QByteArray("a.b.png") << Fixtures::encodedImage(size, Qt::red, "png")
                                 << size;
}

void TestPictureLoader::showsEveryRegisteredFormat()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, content);
    QFETCH(QSize, size);
    const Picture picture = PictureLoader::load(Fixtures::writeFile(m_folder->path(), name, content));
    QCOMPARE(picture.size, size);
    QCOMPARE(picture.image.size(), size);
    // Half the size gives 12, 8 for most rows and 16, 16 for the icons, away from the edges.
    const QColor centre = picture.image.pixelColor(size.width() / 2, size.height() / 2);
    if (!name.endsWith("pbm") && !name.endsWith("pgm")) // one bit or grey: no red to find
        QVERIFY2(centre.red() > 200 && centre.green() < 60, qPrintable(centre.name()));
}

void TestPictureLoader::reportsWhatCannotBeShown_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message"); // "*": the decoder's own message, whatever it says

    const QByteArray png = Fixtures::encodedImage({ 8, 8 }, Qt::red, "png");
    QTest::newRow("text") << QByteArray("notes.txt") << QByteArray("hello")
                          << u"Unknown picture extension"_qs;
    QTest::newRow("no extension") << QByteArray("picture") << png << u"Unknown picture extension"_qs;
    QTest::newRow("part of an extension") << QByteArray("a.jp") << png << u"Unknown picture extension"_qs;
    QTest::newRow("more than an extension") << QByteArray("a.tif2") << png << u"Unknown picture extension"_qs;
    QTest::newRow("text named png") << QByteArray("text.png") << QByteArray("hello")
                                    << u"Wrong image format"_qs;
    QTest::newRow("bmp without BM") << QByteArray("a.bmp") << QByteArray("XM0000000000")
                                    << u"Wrong image format"_qs;
    QTest::newRow("bad gif") << QByteArray("a.gif") << QByteArray("GIF00a....") << u"Wrong image format"_qs;
    QTest::newRow("bad tiff") << QByteArray("a.tiff") << QByteArray("IM*\0....", 8)
                              << u"Wrong image format"_qs;
    QTest::newRow("bad ico") << QByteArray("a.ico") << QByteArray("\0\0\2\0....", 8)
                             << u"Wrong image format"_qs;
    QTest::newRow("bad ppm") << QByteArray("a.ppm") << QByteArray("P9 1 1") << u"Wrong image format"_qs;
    QTest::newRow("png named jpg") << QByteArray("a.jpg") << png << u"JPEG error"_qs;
    QTest::newRow("text named jpeg") << QByteArray("a.jpeg") << QByteArray("hello") << u"JPEG error"_qs;
    // The first 40 bytes keep the 8-byte PNG signature and the 25-byte header chunk but no pixel
    // data, so the decoder fails for its own reason.
    QTest::newRow("truncated png") << QByteArray("cut.png") << png.left(40) << u"*"_qs;
    // An icon's table of contents or an entry header that claims what the file does not hold.
    const QByteArray icon = Fixtures::encodedImage({ 16, 16 }, Qt::red, "icns");
    // Copies icon with a table listing its first entry's type but the length given, and fixes the
    // total length, so only the listed length is wrong: 0 is less than an entry's 8-byte header,
    // and 0x7fffffff runs far past the file's end.
    const auto withToc = [&](quint32 listedLength) {
        QByteArray withTable = icon;
        withTable.insert(8, QByteArray("TOC \0\0\0\x10", 8) + icon.mid(8, 4) + Fixtures::be32(listedLength));
        return withTable.replace(4, 4, Fixtures::be32(quint32(withTable.size())));
    };
    const QString iconMessage = u"This icon lists parts that its file does not hold."_qs;
    QTest::newRow("icns toc entry shorter than its header")
        << QByteArray("a.icns") << withToc(0) << iconMessage;
    QTest::newRow("icns toc entry past the end")
        << QByteArray("a.icns") << withToc(0x7fffffff) << iconMessage;
    QTest::newRow("icns entry past the end")
        << QByteArray("a.icns") << icon.left(icon.size() - 1) << iconMessage;
    QTest::newRow("icns entry shorter than its header")
        << QByteArray("a.icns") << QByteArray(icon).replace(12, 4, Fixtures::be32(4)) << iconMessage;
    QTest::newRow("claims a huge size")
        << QByteArray("huge.png") << Fixtures::pngHeaderClaiming({ 40000, 40000 })
        << u"This picture is 40000 x 40000 pixels, too large to show."_qs;
}

void TestPictureLoader::reportsWhatCannotBeShown()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    const QString reported = failureOf(Fixtures::writeFile(m_folder->path(), name, content));
    // The wildcard row passes on any reported failure other than the two generic messages, so the
    // truncated PNG's own reason must reach the caller.
    if (message == u"*") {
        QVERIFY(!reported.isEmpty());
        QVERIFY(reported != u"JPEG error" && reported != u"Wrong image format");
    } else {
        QCOMPARE(reported, message);
    }
}

void TestPictureLoader::reportsFilesThatCannotBeOpened_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("folder");
    QTest::newRow("missing") << QByteArray("gone.png") << false;
    // The file is opened before its extension is looked at.
    QTest::newRow("missing, unknown extension") << QByteArray("gone.txt") << false;
    QTest::newRow("a folder") << QByteArray("folder.jpg") << true;
}

void TestPictureLoader::reportsFilesThatCannotBeOpened()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, folder);
    // Built as bytes in the file system's encoding and decoded again for QDir and the expected
    // message, so the message is compared against the path load was given; nothing is written for
    // the missing rows.
    const QByteArray path = QFile::encodeName(m_folder->path()) + '/' + name;
    // Only the folder row creates anything: a directory with a picture's extension, which exists
    // yet cannot be opened as a file.
    if (folder)
        QVERIFY(QDir().mkdir(QFile::decodeName(path)));
    QCOMPARE(failureOf(path), u"Unable to open file \"%1\""_qs.arg(QFile::decodeName(path)));
}

void TestPictureLoader::zeroLengthFileIsAnEmptyPicture_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("jpg") << QByteArray("empty.jpg");
    QTest::newRow("png") << QByteArray("empty.png");
    QTest::newRow("bmp") << QByteArray("empty.bmp");
}

void TestPictureLoader::zeroLengthFileIsAnEmptyPicture()
{
    QFETCH(QByteArray, name);
    // Zero bytes under a known extension: load returns an empty Picture instead of failing the way
    // the text named png does.
    const Picture picture = PictureLoader::load(Fixtures::writeFile(m_folder->path(), name, {}));
    QVERIFY(picture.isEmpty());
    QVERIFY(picture.image.isNull());
}

void TestPictureLoader::turnsPhotosUpright()
{
    // A phone's portrait photo: pixels stored landscape, with an orientation that turns them.
    const QByteArray path = Fixtures::writeFile(
        m_folder->path(), "portrait.jpg",
        Fixtures::jpegWithOrientation({ 40, 20 }, QImageIOHandler::TransformationRotate90));
    // The 40 × 20 stored pixels must come back 20 × 40: both the reported size and the image have
    // the orientation applied.
    const Picture picture = PictureLoader::load(path);
    QCOMPARE(picture.size, QSize(20, 40));
    QCOMPARE(picture.image.size(), QSize(20, 40));
}

void TestPictureLoader::showsLargeCameraPhotos()
{
    // 54 megapixels: more than Qt lets a picture take by default.
    const QByteArray path
        = Fixtures::writeImage(m_folder->path(), "big.jpg", { 9000, 6000 }, Qt::darkCyan, "jpeg");
    const Picture picture = PictureLoader::load(path);
    QCOMPARE(picture.size, QSize(9000, 6000));
}

void TestPictureLoader::aFileOfHolesIsNoPicture()
{
    // A JPEG's header, then 4 GB that take no disk (a sparse file): its decoder would read zeros for a
    // minute.
    const QByteArray header = Fixtures::encodedImage(QSize(8, 8), Qt::red, "jpeg").left(200);
    const QByteArray path = Fixtures::writeFile(m_folder->path(), "holes.jpg", header);
    QFile file(QFile::decodeName(path));
    QVERIFY(file.open(QIODevice::ReadWrite));
    // qint64(4) << 30 is 4 294 967 296 bytes; the cast keeps the shift from overflowing a 32-bit
    // int. Only the first 200 bytes were written, the rest is unwritten length.
    QVERIFY(file.resize(qint64(4) << 30));
    file.close();
    QCOMPARE(failureOf(path), u"This file is mostly empty space, so it holds no picture."_qs);
}

void TestPictureLoader::copiesReadTheFileOpenedOnTwoThreadsAtOnce()
{
    // A camera's JPEG with a blue thumbnail, its picture noise above red (large enough to take many reads),
    // opened; then a green picture takes its name.
    QImage photo(1600, 1200, QImage::Format_RGB32);
    photo.fill(Qt::red);
    // A fixed seed makes the noise the same on every run; each step is a linear congruential
    // update that wraps modulo 2^32 in unsigned arithmetic, and its top eight bits become the red
    // of one pixel in the top 600 rows.
    quint32 state = 1;
    for (int y = 0; y < photo.height() / 2; ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x)
            line[x] = qRgb(int((state = state * 1664525u + 1013904223u) >> 24), 0, 0);
    }
    QImage blue(32, 24, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    const QByteArray path = Fixtures::writeFile(m_folder->path(), "IMG_0042.JPG",
                                                CameraFormats::jpegWithThumbnail(photo, blue));
    // Opened before the rename, so the checks below fail if any read goes back to the path, which
    // by then names the green picture.
    const PictureLoader::PictureFile file(path);
    const QByteArray green
        = Fixtures::writeImage(m_folder->path(), "green.jpg", { 64, 64 }, Qt::green, "jpeg");
    // std::rename returns 0 on success; it replaces the directory entry the PictureFile was opened
    // from.
    QCOMPARE(std::rename(green.constData(), path.constData()), 0);

    // As the window's thread reads the preview while the worker decodes: each from the file opened, with
    // a position of its own.
    const PictureLoader::PictureFile copy = file;
    std::atomic<bool> decoding = true;
    QList<std::optional<Picture>> previews;
    // Only this thread appends to previews, and the main thread reads them only after join.
    std::thread window([&] {
        while (decoding)
            previews.append(file.embeddedPreview());
    });
    QList<Picture> pictures;
    const QString failure = Fixtures::failureMessageOf([&] {
        for (int i = 0; i < 10; ++i)
            pictures.append(copy.decode({ { 400, 300 }, true, true }));
    });
    // Cleared and joined before any check: a QVERIFY that fails returns early, and destroying a
    // still joinable std::thread calls std::terminate.
    decoding = false;
    window.join();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    for (const Picture &picture : std::as_const(pictures)) {
        QCOMPARE(picture.size, QSize(1600, 1200));
        QCOMPARE(picture.source, file.identity());
        // If the image is decoded at the 400 × 300 asked, row 225 maps to row 900 of 1200, in the
        // red lower half and clear of the noise in rows 0 to 599.
        const QColor below = picture.image.pixelColor(200, 225);
        QVERIFY2(below.red() > 200 && below.green() < 60, qPrintable(below.name()));
    }
    // Relies on the ten decodes lasting long enough for the window thread to fetch at least one
    // preview.
    QVERIFY(!previews.isEmpty());
    for (const std::optional<Picture> &preview : std::as_const(previews)) {
        QVERIFY(preview);
        // 16, 12 is the centre of the 32 × 24 blue thumbnail, told apart from the red photo by its
        // blue.
        const QColor centre = preview->image.pixelColor(16, 12);
        QVERIFY2(centre.blue() > 200 && centre.red() < 60, qPrintable(centre.name()));
    }
}

// Creates a QCoreApplication only; these tests read and decode images without any window.
QTEST_GUILESS_MAIN(TestPictureLoader)
#include "tst_pictureloader.moc"
