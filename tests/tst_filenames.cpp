/*
 * Table-driven checks of FileNames on raw byte paths, which need not be UTF-8. They cover
 * splitting a name into base name and extension, finding a picture extension, natural ordering of
 * names, and cleaning paths. Each data function lists inputs with their expected results, and the
 * slot of the same name fetches each row and compares. Only the last path component is ever looked
 * at for names and extensions.
 */
#include "FileNames.h"

#include <QTest>

class TestFileNames : public QObject
{
    Q_OBJECT

private slots:
    void nameBoxes_data();
    void nameBoxes();
    void pictureExtension_data();
    void pictureExtension();
    void naturalOrder_data();
    void naturalOrder();
    void cleanPath_data();
    void cleanPath();
};

void TestFileNames::nameBoxes_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("baseName");
    QTest::addColumn<QByteArray>("extension");

    QTest::newRow("plain") << QByteArray("IMG_001.JPG") << QByteArray("IMG_001") << QByteArray(".JPG");
    QTest::newRow("two dots") << QByteArray("a.b.jpg") << QByteArray("a.b") << QByteArray(".jpg");
    // A leading dot starts the extension, leaving the base name empty.
    QTest::newRow("hidden file") << QByteArray(".hidden") << QByteArray() << QByteArray(".hidden");
    QTest::newRow("no extension") << QByteArray("noext") << QByteArray("noext") << QByteArray();
    QTest::newRow("full path") << QByteArray("/Fotos/2010/IMG_001.JPG") << QByteArray("IMG_001")
                               << QByteArray(".JPG");
    QTest::newRow("dot in folder") << QByteArray("/Fotos.old/noext") << QByteArray("noext") << QByteArray();
    // A trailing dot is an extension of its own here, whereas pictureExtensionOf gives nothing for
    // the same shape.
    QTest::newRow("dot alone") << QByteArray("/Fotos/a.") << QByteArray("a") << QByteArray(".");
    QTest::newRow("backslash in name")
        << QByteArray("/Fotos/a\\b.jpg") << QByteArray("a\\b") << QByteArray(".jpg");
    // The base name stops at the dot while the extension search stops at the backslash.
    QTest::newRow("backslash after dot") << QByteArray("/Fotos/x.y\\z") << QByteArray("x") << QByteArray();
    QTest::newRow("not UTF-8") << QByteArray("/f/caf\xe9.jpg") << QByteArray("caf\xe9") << QByteArray(".jpg");
    // Empty input gives empty parts rather than failing.
    QTest::newRow("empty") << QByteArray() << QByteArray() << QByteArray();
}

void TestFileNames::nameBoxes()
{
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, baseName);
    QFETCH(QByteArray, extension);
    QCOMPARE(FileNames::baseNameOf(path), baseName);
    QCOMPARE(FileNames::extensionOf(path), extension);
}

void TestFileNames::pictureExtension_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("extension");

    // The picture extension comes without its dot, and a dot in a folder name is ignored.
    QTest::newRow("dot in folder") << QByteArray("/Photos/Trip.2010/IMG_0042.JPG") << QByteArray("JPG");
    QTest::newRow("none") << QByteArray("/Photos/Trip.2010/README") << QByteArray();
    // Backslash ends the search too, so the dot in "Photos.x" does not make "x\scan" an extension.
    QTest::newRow("backslash") << QByteArray("C:\\Photos.x\\scan") << QByteArray();
    QTest::newRow("dot alone") << QByteArray("/a/b.") << QByteArray();
}

void TestFileNames::pictureExtension()
{
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, extension);
    QCOMPARE(FileNames::pictureExtensionOf(path), extension);
}

void TestFileNames::naturalOrder_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    // Compared as bytes, "1" would sort before "2"; by value, 2 < 10.
    QTest::newRow("numbers by value") << QByteArray("IMG_2.jpg") << QByteArray("IMG_10.jpg");
    QTest::newRow("leading zeros") << QByteArray("IMG_002.jpg") << QByteArray("IMG_10.jpg");
    // Case is ignored first, so "img_1" and "IMG_2" differ only by 1 < 2.
    QTest::newRow("letter case ignored") << QByteArray("img_1.PNG") << QByteArray("IMG_2.jpg");
    QTest::newRow("shorter first") << QByteArray("IMG") << QByteArray("IMG_1");
    // Equal when case is ignored, they are then ordered by bytes: 'J' (0x4A) before 'j' (0x6A).
    QTest::newRow("ties by bytes") << QByteArray("IMG_1.JPG") << QByteArray("IMG_1.jpg");
    // 01 and 1 have the same value, so bytes decide: '0' (0x30) before '1' (0x31).
    QTest::newRow("zeros tie by bytes") << QByteArray("IMG_01.jpg") << QByteArray("IMG_1.jpg");
    // Both values are above the largest 64-bit unsigned integer, 18 446 744 073 709 551 615, yet
    // they still order by value.
    QTest::newRow("long numbers") << QByteArray("99999999999999999998") << QByteArray("99999999999999999999");
}

void TestFileNames::naturalOrder()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    // Together the three checks require a strict order: one way only, and never a name before
    // itself.
    QVERIFY(FileNames::naturallyBefore(before, after));
    QVERIFY(!FileNames::naturallyBefore(after, before));
    QVERIFY(!FileNames::naturallyBefore(before, before));
}

void TestFileNames::cleanPath_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("cleaned");

    // "/s" and "s" are folders; "/s/link" and "/s/gone" are not (a symbolic link, nothing).
    QTest::newRow("clean") << QByteArray("/s/red.jpg") << QByteArray("/s/red.jpg");
    QTest::newRow("doubled separator") << QByteArray("/s//red.jpg") << QByteArray("/s/red.jpg");
    QTest::newRow("leading doubled") << QByteArray("//s///red.jpg") << QByteArray("/s/red.jpg");
    QTest::newRow("dot part") << QByteArray("/s/./red.jpg") << QByteArray("/s/red.jpg");
    QTest::newRow("trailing separator") << QByteArray("/s/trip/") << QByteArray("/s/trip");
    // "/s" is a folder, so "/s/.." folds away.
    QTest::newRow("up from a folder") << QByteArray("/s/../s/red.jpg") << QByteArray("/s/red.jpg");
    QTest::newRow("relative") << QByteArray("s//./red.jpg") << QByteArray("s/red.jpg");
    QTest::newRow("relative, up") << QByteArray("./s/../s/red.jpg") << QByteArray("s/red.jpg");
    // ".." after a non-folder is kept, since stepping back lexically over a symbolic link can
    // reach somewhere other than the link's parent.
    QTest::newRow("up from a link") << QByteArray("/s/link/../red.jpg") << QByteArray("/s/link/../red.jpg");
    QTest::newRow("up past a link") << QByteArray("/s/link/../../s/red.jpg")
                                    << QByteArray("/s/link/../../s/red.jpg");
    QTest::newRow("up from nothing") << QByteArray("/s/gone/../red.jpg") << QByteArray("/s/gone/../red.jpg");
    // A relative path keeps a leading "..", which has nothing to cancel.
    QTest::newRow("up from the start") << QByteArray("../s/red.jpg") << QByteArray("../s/red.jpg");
    // ".." at the root stays at the root.
    QTest::newRow("up from the root") << QByteArray("/../s/red.jpg") << QByteArray("/s/red.jpg");
    QTest::newRow("root") << QByteArray("//") << QByteArray("/");
    QTest::newRow("dot") << QByteArray("./") << QByteArray(".");
    QTest::newRow("not UTF-8") << QByteArray("/s//caf\xe9.jpg") << QByteArray("/s/caf\xe9.jpg");
    // Backslash is not a separator, so "\.\" is part of a name, not a dot component.
    QTest::newRow("backslash is a name's") << QByteArray("/s/a\\.\\b.jpg") << QByteArray("/s/a\\.\\b.jpg");
    QTest::newRow("names that start with dots") << QByteArray("/s/.red/...") << QByteArray("/s/.red/...");
    // "/s/trip" answers as a folder, so its trailing ".." removes it.
    QTest::newRow("up at the end") << QByteArray("/s/trip/..") << QByteArray("/s");
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TestFileNames::cleanPath()
{
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, cleaned);
    // cleanPath asks this predicate whether a prefix is a plain folder before folding the ".."
    // after it; here only /s, s and /s/trip answer yes.
    const auto isPlainFolder = [](const QByteArray &folder) {
        return folder == "/s" || folder == "s" || folder == "/s/trip";
    };
    QCOMPARE(FileNames::cleanPath(path, isPlainFolder), cleaned);
}

QTEST_GUILESS_MAIN(TestFileNames)
#include "tst_filenames.moc"
