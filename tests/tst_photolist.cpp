#include "FolderScan.h"
#include "PhotoList.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <QTemporaryDir>

#include <clocale>
#include <unistd.h>

using Paths = QList<QByteArray>;

namespace {

// "/photos/img_0.jpg", "/photos/img_1.jpg", ...
Paths numberedPaths(int count)
{
    Paths paths;
    for (int i = 0; i < count; ++i)
        paths.append("/photos/img_" + QByteArray::number(i) + ".jpg");
    return paths;
}

// Long enough that its lookup is still being worked out on another thread when the next call comes.
constexpr int LongList = 200000;

// The first row equal to the path with letter case ignored, -1 when none.
int firstRow(const PhotoList &list, const QByteArray &path)
{
    return list.rowsEqualTo(path).value(0, -1);
}

} // namespace

class TestPhotoList : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void duplicateTestFollowsTheLocale_data();
    void duplicateTestFollowsTheLocale();
    void addingSkipsListedPathsAndKeepsOrder();
    void firstMatchIsFoundAndRemovalsKeepTheLookupRight();
    void lookupWorksAfterALoadedList();
    void lookupWorksAfterALongListIsLoadedAndChanged();
    void addingAtOnceAfterALongLoadSkipsListedPaths_data();
    void addingAtOnceAfterALongLoadSkipsListedPaths();
    void changesAtOnceAfterALongLoadKeepTheirOrder();
    void aFileIsListedOnceWhateverItsSpelling_data();
    void aFileIsListedOnceWhateverItsSpelling();
    void aRowNamingAnotherFileNowDoesNotKeepAFileOut();
};

void TestPhotoList::cleanup()
{
    std::setlocale(LC_ALL, "C");
}

void TestPhotoList::duplicateTestFollowsTheLocale_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QByteArray>("listed");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<bool>("found");

    const QByteArray accented("/f/caf\xc3\xa9.jpg"); // é in UTF-8
    const QByteArray accentedCapital("/F/CAF\xc3\x89.JPG");
    QTest::newRow("ASCII case, C") << QByteArray("C") << QByteArray("/a/IMG.jpg") << QByteArray("/A/img.JPG")
                                   << true;
    QTest::newRow("accents, C") << QByteArray("C") << accented << accentedCapital << false;
    QTest::newRow("accents, C.UTF-8") << QByteArray("C.UTF-8") << accented << accentedCapital << true;
    QTest::newRow("not UTF-8, C.UTF-8")
        << QByteArray("C.UTF-8") << QByteArray("/f/caf\xe9.jpg") << QByteArray("/F/CAF\xe9.JPG") << true;
    QTest::newRow("other name") << QByteArray("C.UTF-8") << QByteArray("/a/b.jpg") << QByteArray("/a/c.jpg")
                                << false;
    QTest::newRow("dot segment") << QByteArray("C.UTF-8") << QByteArray("/a/b.jpg")
                                 << QByteArray("/a/./b.jpg") << false;
    QTest::newRow("doubled separator")
        << QByteArray("C") << QByteArray("/a/b.jpg") << QByteArray("/a//b.jpg") << false;
    QTest::newRow("NUL counts as blank")
        << QByteArray("C") << QByteArray("a b") << QByteArray("a\0b", 3) << true;
}

void TestPhotoList::duplicateTestFollowsTheLocale()
{
    QFETCH(QByteArray, locale);
    QFETCH(QByteArray, listed);
    QFETCH(QByteArray, path);
    QFETCH(bool, found);
    if (!std::setlocale(LC_ALL, locale.constData()))
        QSKIP("this machine lacks the locale");

    PhotoList list;
    list.append({ QByteArray("/x/first.jpg"), listed });
    QCOMPARE(list.contains(path), found);
    QCOMPARE(firstRow(list, path), found ? 1 : -1);
}

void TestPhotoList::addingSkipsListedPathsAndKeepsOrder()
{
    PhotoList list;
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
    list.append({ "/p/x.jpg", "/p/y.jpg" });

    // Each path is tested against the list as it stands, so a repeat within one round is skipped too.
    list.appendAbsent({ "/p/Y.JPG", "/p/z.jpg", "/P/Z.jpg", "/p/w.jpg" });
    QCOMPARE(list.items(), Paths({ "/p/x.jpg", "/p/y.jpg", "/p/z.jpg", "/p/w.jpg" }));

    // Appending without the test keeps repeats.
    list.append({ "/p/x.jpg" });
    QCOMPARE(list.count(), 5);
}

void TestPhotoList::firstMatchIsFoundAndRemovalsKeepTheLookupRight()
{
    PhotoList list;
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
    list.append({ "/p/a.jpg", "/p/b.jpg", "/p/A.JPG", "/p/c.jpg" });
    QCOMPARE(firstRow(list, "/p/A.JPG"), 0);

    list.removeAt(0);
    QCOMPARE(firstRow(list, "/p/a.jpg"), 1);
    QVERIFY(list.contains("/p/a.jpg"));

    list.removeAt(1);
    QVERIFY(!list.contains("/p/a.jpg"));
    QCOMPARE(firstRow(list, "/p/a.jpg"), -1);
    QCOMPARE(list.items(), Paths({ "/p/b.jpg", "/p/c.jpg" }));

    list.appendAbsent({ "/p/a.jpg" });
    QCOMPARE(firstRow(list, "/p/A.jpg"), 2);
}

void TestPhotoList::lookupWorksAfterALoadedList()
{
    PhotoList list;
    const Paths loaded = numberedPaths(1000);
    list.replaceAll(loaded);
    // The first lookup builds what the load left out.
    QCOMPARE(firstRow(list, "/PHOTOS/IMG_500.JPG"), 500);
    QVERIFY(list.contains("/photos/IMG_999.jpg"));
    list.appendAbsent({ "/photos/img_0.JPG", "/photos/new.jpg" });
    QCOMPARE(list.count(), 1001);
    QCOMPARE(list.at(1000), QByteArray("/photos/new.jpg"));
}

void TestPhotoList::lookupWorksAfterALongListIsLoadedAndChanged()
{
    // Long enough that its lookup is worked out on another thread; rows leave before it is ready.
    PhotoList list;
    const Paths loaded = numberedPaths(60000);
    list.replaceAll(loaded);
    list.removeAt(firstRow(list, "/photos/img_0.jpg"));
    list.removeAt(firstRow(list, "/photos/img_7.jpg"));
    list.append({ "/dropped/extra.jpg" });
    list.removeAt(59998); // the dropped one

    QVERIFY(!list.contains("/photos/IMG_0.JPG"));
    QVERIFY(!list.contains("/photos/img_7.jpg"));
    QVERIFY(!list.contains("/dropped/extra.jpg"));
    QCOMPARE(firstRow(list, "/PHOTOS/IMG_59999.JPG"), 59997);
    list.appendAbsent({ "/photos/img_8.JPG", "/photos/img_7.jpg" });
    QCOMPARE(list.count(), 59999);
    QCOMPARE(list.at(59998), QByteArray("/photos/img_7.jpg"));

    // Loading again while the lookup is being worked out starts it over for the new rows.
    list.replaceAll(loaded);
    list.replaceAll({ "/a.jpg" });
    QVERIFY(list.contains("/A.JPG"));
    QVERIFY(!list.contains("/photos/img_1.jpg"));
}

void TestPhotoList::addingAtOnceAfterALongLoadSkipsListedPaths_data()
{
    QTest::addColumn<QList<Paths>>("rounds");
    QTest::addColumn<Paths>("added");

    QTest::newRow("exact duplicate") << QList<Paths> { { "/photos/img_17.jpg" } } << Paths {};
    QTest::newRow("letter-case duplicate") << QList<Paths> { { "/PHOTOS/Img_17.JPG" } } << Paths {};
    QTest::newRow("last row, letter case") << QList<Paths> { { "/photos/IMG_199999.jpg" } } << Paths {};
    QTest::newRow("new path") << QList<Paths> { { "/photos/new.jpg" } } << Paths { "/photos/new.jpg" };
    QTest::newRow("mixed, in order") << QList<Paths> { { "/photos/b.jpg", "/photos/img_3.jpg",
                                                         "/photos/a.jpg", "/PHOTOS/IMG_3.JPG",
                                                         "/photos/B.JPG", "/photos/c.jpg" } }
                                     << Paths { "/photos/b.jpg", "/photos/a.jpg", "/photos/c.jpg" };
    QTest::newRow("repeat in a later round") << QList<Paths> {
        { "/photos/b.jpg" }, { "/Photos/B.jpg", "/photos/img_0.JPG", "/photos/a.jpg" }, { "/photos/A.jpg" }
    } << Paths { "/photos/b.jpg", "/photos/a.jpg" };
}

void TestPhotoList::addingAtOnceAfterALongLoadSkipsListedPaths()
{
    QFETCH(QList<Paths>, rounds);
    QFETCH(Paths, added);

    PhotoList list;
    const Paths loaded = numberedPaths(LongList);
    list.replaceAll(loaded);
    QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
    for (const Paths &round : rounds)
        list.appendAbsent(round);

    // Left to the event loop, the paths added come in once the lookup is there, at the end and in order.
    QTRY_COMPARE(list.count(), LongList + int(added.size()));
    QCOMPARE(list.items().mid(0, LongList), loaded);
    QCOMPARE(list.items().mid(LongList), added);
    int insertedRows = 0;
    for (const QList<QVariant> &signal : std::as_const(inserted)) {
        QCOMPARE(signal.at(1).toInt(), LongList + insertedRows);
        insertedRows += signal.at(2).toInt() - signal.at(1).toInt() + 1;
    }
    QCOMPARE(insertedRows, int(added.size()));

    // Asked at once instead, the list answers with them in.
    list.replaceAll(loaded);
    for (const Paths &round : rounds)
        list.appendAbsent(round);
    for (int i = 0; i < int(added.size()); ++i)
        QCOMPARE(firstRow(list, added.at(i).toUpper()), LongList + i);
    QCOMPARE(list.count(), LongList + int(added.size()));
}

void TestPhotoList::changesAtOnceAfterALongLoadKeepTheirOrder()
{
    PhotoList list;
    const Paths loaded = numberedPaths(LongList);

    // Appending without the test comes after the paths to be tested that came before it.
    list.replaceAll(loaded);
    list.appendAbsent({ "/photos/a.jpg", "/PHOTOS/IMG_5.JPG" });
    list.append({ "/photos/img_5.jpg", "/photos/a.jpg" });
    list.appendAbsent({ "/photos/A.JPG", "/photos/b.jpg" });
    QCOMPARE(list.items().mid(LongList),
             Paths({ "/photos/a.jpg", "/photos/img_5.jpg", "/photos/a.jpg", "/photos/b.jpg" }));

    // A path is tested against the row it was added with, even when that row goes next.
    list.replaceAll(loaded);
    list.appendAbsent({ "/photos/IMG_0.jpg", "/photos/c.jpg" });
    list.removeAt(0);
    QCOMPARE(list.count(), LongList);
    QCOMPARE(list.at(0), QByteArray("/photos/img_1.jpg"));
    QCOMPARE(list.at(LongList - 1), QByteArray("/photos/c.jpg"));

    // A row put back goes in among them at its place.
    list.replaceAll(loaded);
    list.appendAbsent({ "/photos/d.jpg" });
    list.insert(LongList + 5, "/photos/e.jpg");
    QCOMPARE(list.items().mid(LongList), Paths({ "/photos/d.jpg", "/photos/e.jpg" }));

    // Loading again drops them with the list they were added to.
    list.replaceAll(loaded);
    list.appendAbsent({ "/photos/f.jpg" });
    list.replaceAll({ "/photos/g.jpg" });
    QCOMPARE(list.items(), Paths({ "/photos/g.jpg" }));

    // A list that goes with paths still held back goes at once.
    {
        PhotoList leaving;
        leaving.replaceAll(loaded);
        leaving.appendAbsent({ "/photos/h.jpg" });
    }
}

void TestPhotoList::aFileIsListedOnceWhateverItsSpelling_data()
{
    QTest::addColumn<QByteArray>("spelling"); // in the test's folder, where s/red.jpg is listed
    QTest::addColumn<bool>("listed");

    QTest::newRow("doubled separator") << QByteArray("s//red.jpg") << false;
    QTest::newRow("dot part") << QByteArray("s/./red.jpg") << false;
    QTest::newRow("up and back") << QByteArray("s/../s/red.jpg") << false;
    QTest::newRow("trailing separator") << QByteArray("s/red.jpg/") << false;
    QTest::newRow("a hard link") << QByteArray("s/hard.jpg") << false;
    QTest::newRow("up from a link is another folder") << QByteArray("s/link/../red.jpg") << true;
    QTest::newRow("a symbolic link is an entry of its own") << QByteArray("s/soft.jpg") << true;
    QTest::newRow("another file") << QByteArray("s/blue.jpg") << true;
}

void TestPhotoList::aFileIsListedOnceWhateverItsSpelling()
{
    QFETCH(QByteArray, spelling);
    QFETCH(bool, listed);
    QTemporaryDir folder;
    const QByteArray at = QFile::encodeName(folder.path()) + '/';
    QVERIFY(QDir(folder.path()).mkpath(u"s/sub/deeper"_qs));
    for (const char *name : { "s/red.jpg", "s/blue.jpg", "s/sub/red.jpg" }) {
        QFile file(QFile::decodeName(at + name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QCOMPARE(::link((at + "s/red.jpg").constData(), (at + "s/hard.jpg").constData()), 0);
    QCOMPARE(::symlink("red.jpg", (at + "s/soft.jpg").constData()), 0);
    // "s/link/.." is "s/sub", where another red.jpg stands: that ".." is not taken back, the system reads it.
    QCOMPARE(::symlink("sub/deeper", (at + "s/link").constData()), 0);

    PhotoList list;
    list.appendTaken(FolderScan::take(Paths { at + "s/red.jpg" }), false);
    list.appendTaken(FolderScan::take(Paths { at + spelling }), false);
    QCOMPARE(list.count(), listed ? 2 : 1);
    QCOMPARE(list.at(0), at + "s/red.jpg");

    // Tested as the paths come, the same within one round; and letter case ignored or not alike.
    PhotoList round;
    round.appendTaken(FolderScan::take(Paths { at + "s/red.jpg", at + spelling, at + "s/red.jpg" }), true);
    QCOMPARE(round.count(), listed ? 2 : 1);
}

void TestPhotoList::aRowNamingAnotherFileNowDoesNotKeepAFileOut()
{
    QTemporaryDir folder;
    const QByteArray at = QFile::encodeName(folder.path()) + '/';
    QFile file(QFile::decodeName(at + "red.jpg"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    PhotoList list;
    list.appendAbsent({ at + "red.jpg" });

    // Renamed, as with the renamed photos kept in the list: the row names nothing now, and the new name
    // is another photo to list.
    QVERIFY(file.rename(QFile::decodeName(at + "beach.jpg")));
    list.appendAbsent({ at + "beach.jpg" });
    QCOMPARE(list.items(), Paths({ at + "red.jpg", at + "beach.jpg" }));
    list.removeAt(0);
    list.appendTaken(FolderScan::take(Paths { at + "./beach.jpg" }), false);
    QCOMPARE(list.items(), Paths({ at + "beach.jpg" }));
}

QTEST_GUILESS_MAIN(TestPhotoList)
#include "tst_photolist.moc"
