/*
 * Tests ListFile, which turns the bytes of a list file into one path per line and writes paths
 * back one per line, using files in a temporary folder that init makes afresh before every test
 * function. Reading is checked twice for each row, through parse on the bytes and through read on
 * a file holding them, so both must give the same paths. Writing is checked against the exact
 * bytes on disk and then read back. Further tests check that a failed or refused save leaves the
 * old file and no other file, that unusable paths give their messages, and which content counts as
 * no list at all.
 */
#include "Failure.h"
#include "FileNames.h"
#include "Fixtures.h"
#include "ListFile.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

using Paths = QList<QByteArray>;

// Qt Test runs these slots in declaration order, feeding each one the rows of the _data slot of
// the same name, with init run before each.
class TestListFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void readsLinesAsTheyStand_data();
    void readsLinesAsTheyStand();
    void writesEachItemWithALineFeed_data();
    void writesEachItemWithALineFeed();
    void replacesAnOldListWholeAndKeepsItsPermissions();
    void aFailedSaveLeavesTheOldListAsItWas();
    void reportsFilesThatCannotBeUsed();
    void refusesWhatIsNoList_data();
    void refusesWhatIsNoList();
    void refusesToSaveWhatWouldReadBackOtherwise_data();
    void refusesToSaveWhatWouldReadBackOtherwise();

private:
    // Reassigned in init, which destroys the previous fixture object, so no test sees another's
    // files.
    std::unique_ptr<Fixtures::TemporaryFolder> m_folder;
};

void TestListFile::init()
{
    m_folder = std::make_unique<Fixtures::TemporaryFolder>();
}

void TestListFile::readsLinesAsTheyStand_data()
{
    // Each row pairs raw file bytes with the items reading them must yield, in order and with
    // repeats.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<Paths>("items");
    QTest::newRow("line feeds") << QByteArray("/a/b.jpg\n/c/d.png\n") << Paths { "/a/b.jpg", "/c/d.png" };
    QTest::newRow("CR LF") << QByteArray("/a/b.jpg\r\n/c/d.png\r\n") << Paths { "/a/b.jpg", "/c/d.png" };
    QTest::newRow("CR alone") << QByteArray("/a/b.jpg\r/c/d.png\r") << Paths { "/a/b.jpg", "/c/d.png" };
    // A line feed followed by a carriage return is two line ends, not one pair, so an empty item
    // stands between; only CR then LF counts as a single end.
    QTest::newRow("LF CR is two line ends") << QByteArray("/a\n\r/b\n") << Paths { "/a", "", "/b" };
    QTest::newRow("no final line end") << QByteArray("/a\n/b") << Paths { "/a", "/b" };
    // A final line end adds no empty item after it: one line feed is one empty item, and the empty
    // file of the next row holds no item at all.
    QTest::newRow("one line feed") << QByteArray("\n") << Paths { "" };
    QTest::newRow("empty file") << QByteArray() << Paths {};
    QTest::newRow("blank line between") << QByteArray("/a\n\n/b\n") << Paths { "/a", "", "/b" };
    // Spaces around a path are kept, since a path may begin or end with one.
    QTest::newRow("blanks kept") << QByteArray(" /a \n") << Paths { " /a " };
    QTest::newRow("UTF-8 byte-order mark") << QByteArray("\xEF\xBB\xBF/a\n/b") << Paths { "/a", "/b" };
    // A mark anywhere but at the very start is ordinary bytes of that line.
    QTest::newRow("mark only at the start")
        << QByteArray("/a\n\xEF\xBB\xBF/b") << Paths { "/a", "\xEF\xBB\xBF/b" };
    // The explicit length of 20 keeps the embedded NUL bytes, which the literal alone would cut
    // off at the first; the CR LF pair in UTF-16 still ends one line, and the expected items are
    // bytes of another encoding than the input, so a UTF-16 list is converted on reading.
    QTest::newRow("UTF-16, little end first")
        << QByteArray("\xFF\xFE/\0c\0a\0f\0\xE9\0\r\0\n\0/\0b\0", 20) << Paths { "/caf\xC3\xA9", "/b" };
    // 16 bytes: the mark, "/a", two line feeds that make an empty item between, then the last path
    // and its line end.
    QTest::newRow("UTF-16, big end first")
        << QByteArray("\xFE\xFF\0/\0a\0\n\0\n\0/\x20\xAC\0\n", 16) << Paths { "/a", "", "/\xE2\x82\xAC" };
    // A UTF-16 file holding only its mark is an empty list, like the empty file.
    QTest::newRow("UTF-16, mark only") << QByteArray("\xFF\xFE") << Paths {};
    // Bytes that are not valid UTF-8 come back unchanged, not replaced.
    QTest::newRow("not UTF-8") << QByteArray("/f/caf\xe9.jpg\n") << Paths { "/f/caf\xe9.jpg" };
    // ListFile keeps repeats and paths differing only in case; dropping them is left to whoever
    // uses the list.
    QTest::newRow("repeats kept") << QByteArray("/a\n/a\n/A\n") << Paths { "/a", "/a", "/A" };
    // Over a megabyte, a list is split in two halves after a line feed near its middle: whatever line end
    // stands there, the lines are the same as read in one piece.
    const QList<QByteArray> lineEnds { "\n", "\r\n", "\r", "\n\n", "\r\n\r\n" };
    // Four ways of ending lines, each written twice: once as is and once shifted by one leading
    // byte, so the middle of the content falls on a different byte of a line.
    for (const char *mix : { "\n", "\r\n", "\r", "mixed" }) {
        for (int shift = 0; shift < 2; ++shift) {
            // The shift bytes belong to the first line, so the first expected item starts with
            // them.
            QByteArray content(shift, 'x');
            Paths items;
            // Lines are added until the content passes 1100 KiB, above the megabyte at which the
            // list is read in two halves.
            for (int line = 0; content.size() < 1100 * 1024; ++line) {
                const QByteArray path = "/Pictures/2016/IMG_" + QByteArray::number(line) + ".JPG";
                const QByteArray end
                    = qstrcmp(mix, "mixed") == 0 ? lineEnds.at(line % lineEnds.size()) : QByteArray(mix);
                items.append(line == 0 ? QByteArray(shift, 'x') + path : path);
                if (end == "\n\n" || end == "\r\n\r\n")
                    items.append(QByteArray());
                content += path + end;
            }
            // Percent-encoding keeps the control characters of a line end out of the row name;
            // "mixed" has none and stands as it is.
            QTest::addRow("long list, %s ends, shifted by %d",
                          QByteArray(mix).toPercentEncoding().constData(), shift)
                << content << items;
        }
    }
}

void TestListFile::readsLinesAsTheyStand()
{
    QFETCH(QByteArray, content);
    QFETCH(Paths, items);
    // Compared as an optional, so a parse that refused the content would fail this row rather than
    // look like an empty list.
    QCOMPARE(ListFile::parse(content), std::optional(items));
    // Fixtures::writeFile returns the path it wrote, as the bytes read takes.
    QCOMPARE(ListFile::read(Fixtures::writeFile(m_folder->path(), "list.txt", content)), items);
}

void TestListFile::writesEachItemWithALineFeed_data()
{
    QTest::addColumn<Paths>("items");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<Paths>("readBack");
    // 18 bytes: each of the two 8-byte paths followed by one line feed.
    QTest::newRow("two paths, 18 bytes")
        << Paths { "/a/b.jpg", "/c/d.png" } << QByteArray("/a/b.jpg\n/c/d.png\n")
        << Paths { "/a/b.jpg", "/c/d.png" };
    QTest::newRow("empty list") << Paths {} << QByteArray() << Paths {};
    // One empty item is written as a lone line feed and reads back as one empty item.
    QTest::newRow("empty item") << Paths { "" } << QByteArray("\n") << Paths { "" };
    // Paths are written as their bytes, with no check or conversion of their encoding.
    QTest::newRow("not UTF-8") << Paths { "/f/caf\xe9.jpg", "/g/\xff" }
                               << QByteArray("/f/caf\xe9.jpg\n/g/\xff\n")
                               << Paths { "/f/caf\xe9.jpg", "/g/\xff" };
}

void TestListFile::writesEachItemWithALineFeed()
{
    QFETCH(Paths, items);
    QFETCH(QByteArray, content);
    QFETCH(Paths, readBack);
    // The path is built from bytes, the form ListFile takes, and decoded only for QFile below.
    const QByteArray path = m_folder->bytes() + "/list.txt";
    ListFile::write(path, items);
    QFile written(QFile::decodeName(path));
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), content);
    QCOMPARE(ListFile::read(path), readBack);
}

void TestListFile::replacesAnOldListWholeAndKeepsItsPermissions()
{
    // The old file is 10000 bytes, much longer than the new list, so reading back only "/a.jpg"
    // shows the old content was replaced whole, not overwritten at its start with a tail left
    // behind.
    const QByteArray path = Fixtures::writeFile(m_folder->path(), "list.txt", QByteArray(10000, 'x'));
    QCOMPARE(::chmod(path.constData(), 0640), 0);
    ListFile::write(path, { "/a.jpg" });
    QCOMPARE(ListFile::read(path), Paths { "/a.jpg" });
    struct stat info
    {
    };
    QCOMPARE(::stat(path.constData(), &info), 0);
    // Masking with 07777 keeps the permission and special bits and drops the file-type bits of
    // st_mode.
    QCOMPARE(info.st_mode & 07777, mode_t(0640));
    // Only list.txt stays in the folder: nothing written on the way to the saved list is left next
    // to it.
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files), QStringList { u"list.txt"_qs });
}

void TestListFile::aFailedSaveLeavesTheOldListAsItWas()
{
    // A file-size limit stands in for a full disk: writes beyond it fail, as they would on a full one.
    const QByteArray old("/old/one.jpg\n/old/two.jpg\n");
    const QByteArray path = Fixtures::writeFile(m_folder->path(), "list.txt", old);
    Paths longList;
    // About 20000 lines of some 47 bytes each, close to a megabyte, far past the 100000-byte limit
    // set below.
    for (int i = 0; i < 20000; ++i)
        longList.append("/photos/a rather long folder name/IMG_" + QByteArray::number(i) + ".jpg");

    rlimit saved {};
    // The current limits are saved so they can be put back once the write has failed.
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Past RLIMIT_FSIZE the system sends SIGXFSZ, whose default action ends the process; ignoring
    // it makes the write fail with an error instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // Only the soft limit is lowered; the hard limit is unchanged, so the saved soft limit can be
    // restored below.
    limited.rlim_cur = 100000;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const QString message = Fixtures::failureMessageOf([&] { ListFile::write(path, longList); });
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    QCOMPARE(message, u"Stream write error"_qs);
    QFile kept(QFile::decodeName(path));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), old);
    // Hidden files are listed too, so a leftover hidden file would show here.
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files | QDir::Hidden), QStringList { u"list.txt"_qs });
}

void TestListFile::reportsFilesThatCannotBeUsed()
{
    // The file's parent folder does not exist, so nothing can be created there.
    const QByteArray missingFolder = m_folder->bytes() + "/missing/list.txt";
    QCOMPARE(Fixtures::failureMessageOf([&] { ListFile::write(missingFolder, { "/a" }); }),
             u"Unable to create file \"%1\""_qs.arg(QFile::decodeName(missingFolder)));
    // An existing folder given as the list's path: creating a file there fails too, and the
    // message names the folder.
    QCOMPARE(Fixtures::failureMessageOf([&] { ListFile::write(m_folder->bytes(), { "/a" }); }),
             u"Unable to create file \"%1\""_qs.arg(m_folder->path()));
    QCOMPARE(Fixtures::failureMessageOf([&] { ListFile::read(missingFolder); }),
             u"Unable to open file \"%1\""_qs.arg(QFile::decodeName(missingFolder)));
    QCOMPARE(Fixtures::failureMessageOf([&] { ListFile::read(m_folder->bytes()); }),
             u"Unable to open file \"%1\""_qs.arg(m_folder->path()));
}

void TestListFile::refusesWhatIsNoList_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: a sparse file larger than any list
    // Seven bytes: the explicit length keeps the NUL bytes that make this no text.
    QTest::newRow("NUL bytes") << QByteArray("/a\n\0\0\x01\x02", 7);
    // A UTF-16 NUL character after the mark, six bytes in all.
    QTest::newRow("NUL in UTF-16 text") << QByteArray("\xFF\xFE/\0\0\0", 6);
    // Five bytes: the last UTF-16 character has only one of its two bytes.
    QTest::newRow("UTF-16 cut in a character") << QByteArray("\xFF\xFE/\0a", 5);
    QTest::newRow("a line longer than any path") << "/a\n" + QByteArray(64 * 1024 + 1, 'x') + "\n/b\n";
    // A list over a megabyte is read and split in two halves at once: a NUL in either refuses it whole.
    for (const double at : { 0.25, 0.75 }) {
        QByteArray content;
        for (int line = 0; content.size() < 1100 * 1024; ++line)
            content += "/Pictures/2016/IMG_" + QByteArray::number(line) + ".JPG\n";
        // With content of about 1126400 bytes, the NUL goes near byte 281600 or 844800.
        content[qsizetype(content.size() * at)] = '\0';
        QTest::addRow("a long list with a NUL at %d %%", int(at * 100)) << content;
    }
    // An empty content stands for the oversized file the test makes below.
    QTest::newRow("larger than a list") << QByteArray();
}

void TestListFile::refusesWhatIsNoList()
{
    QFETCH(QByteArray, content);
    QByteArray path = Fixtures::writeFile(m_folder->path(), "list.txt", content);
    if (content.isEmpty()) {
        // Refused before it is read: nothing of it is held in memory.
        QFile file(QFile::decodeName(path));
        // resize lengthens the empty file to one byte past ListFile::LargestFile without writing
        // data, so read must refuse it on its size.
        QVERIFY(file.resize(ListFile::LargestFile + 1));
    } else {
        // parse refuses the same content with an empty optional, so both entry points agree on
        // what is no list.
        QVERIFY(!ListFile::parse(content));
    }
    QCOMPARE(Fixtures::failureMessageOf([&] { ListFile::read(path); }),
             u"\"%1\" is not a list file: a list file holds one path on each line."_qs.arg(
                 QFile::decodeName(path)));
}

void TestListFile::refusesToSaveWhatWouldReadBackOtherwise_data()
{
    QTest::addColumn<Paths>("items");
    QTest::addColumn<QByteArray>("named"); // the path the message names
    QTest::newRow("line feed in a path")
        << Paths { "/a.jpg", "/nl\nhalf.jpg", "/cr\r.jpg" } << QByteArray("/nl\nhalf.jpg");
    QTest::newRow("carriage return") << Paths { "/cr\r.jpg" } << QByteArray("/cr\r.jpg");
    // A mark at the start of the first item would be dropped on reading, as the mark rows above
    // show, so that path would come back changed.
    QTest::newRow("byte-order mark first")
        << Paths { "\xEF\xBB\xBF/a.jpg" } << QByteArray("\xEF\xBB\xBF/a.jpg");
    // A path one byte past 64 KiB would be refused on reading as a line longer than any path.
    QTest::newRow("longer than a line")
        << Paths { "/a", QByteArray(64 * 1024 + 1, 'x') } << QByteArray(64 * 1024 + 1, 'x');
}

void TestListFile::refusesToSaveWhatWouldReadBackOtherwise()
{
    QFETCH(Paths, items);
    QFETCH(QByteArray, named);
    const QByteArray old("/old/one.jpg\n");
    const QByteArray path = Fixtures::writeFile(m_folder->path(), "list.txt", old);
    // The path is shown through FileNames::forDisplay, as a message shows it.
    QCOMPARE(Fixtures::failureMessageOf([&] { ListFile::write(path, items); }),
             u"The list cannot be saved: the path \"%1\" cannot stand on a line of its own."_qs.arg(
                 FileNames::forDisplay(named)));
    // The old list stays byte for byte, and no other file appears next to it.
    QCOMPARE(Fixtures::readFile(path), old);
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files | QDir::Hidden), QStringList { u"list.txt"_qs });
}

// Runs the tests with a core application only, since no widget is needed here.
QTEST_GUILESS_MAIN(TestListFile)
#include "tst_listfile.moc"
