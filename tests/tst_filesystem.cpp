/*
 * Checks the FileSystem layer, which works on paths as raw byte strings: recovering such paths
 * from text and file URLs, opening only plain files read-only, identities that tell a replaced
 * file apart, positional reads of the file that was opened, existence of any kind of entry, and
 * lookups of many paths at once that agree with lookups of one path. QTest calls init before each
 * test function, so each test works in a fresh temporary folder.
 */
#include "Fixtures.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTest>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

class TestFileSystem : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void recoversNamesThatAreNotUtf8();
    void opensOnlyPlainFiles();
    void aReplacedFileHasAnotherIdentity();
    void readsAtAnOffsetTheFileItOpened_data();
    void readsAtAnOffsetTheFileItOpened();
    void everyKindOfEntryExists();
    void identitiesOfManyPathsAreEachPathsOwn();

private:
    // The current test's folder, made anew by init before each test.
    std::unique_ptr<Fixtures::TemporaryFolder> m_folder;
};

void TestFileSystem::init()
{
    m_folder = std::make_unique<Fixtures::TemporaryFolder>();
}

void TestFileSystem::recoversNamesThatAreNotUtf8()
{
    // A folder and a file whose names are Latin-1 bytes: Qt's dialogs see them with replacement characters.
    const QByteArray folder = QFile::encodeName(m_folder->path()) + "/f\xf6tos";
    // The folder is made from raw bytes, so the 0xF6 byte reaches the file system as it is and is
    // not turned into UTF-8.
    QCOMPARE(::mkdir(folder.constData(), 0700), 0);
    const QByteArray photo = Fixtures::writeFile(QFile::decodeName(QFile::encodeName(m_folder->path())),
                                                 "f\xf6tos/caf\xe9.jpg", "x");
    // The path comes back as the bytes on disk, with the Latin-1 names kept.
    QCOMPARE(photo, folder + "/caf\xe9.jpg");
    const QString asText = QFile::decodeName(photo);
    // Decoding has lost the bytes to U+FFFD, so encoding the text again would not give the path;
    // pathFromText still has to return the bytes on disk.
    QVERIFY(asText.contains(QChar::ReplacementCharacter));
    QCOMPARE(FileSystem::pathFromText(asText), photo);
    // A plain name is passed through.
    QCOMPARE(FileSystem::pathFromText(u"/no/such/plain.jpg"_qs), QByteArray("/no/such/plain.jpg"));
    // %E9 and %20 become the single bytes 0xE9 and a space, not a UTF-8 sequence.
    QCOMPARE(FileSystem::pathFromFileUrl(QUrl::fromEncoded("file:///a/caf%E9%20b.jpg")),
             QByteArray("/a/caf\xe9 b.jpg"));
}

void TestFileSystem::opensOnlyPlainFiles()
{
    const QByteArray photo = Fixtures::writeFile(m_folder->path(), "a.jpg", "abc");
    const FileSystem::ReadOnlyFile file(photo);
    QVERIFY(file.isOpen());
    // The identity's size is the file's length: 3 bytes for "abc".
    QCOMPARE(file.identity().size, 3);

    // A named pipe would block a reader until someone writes to it; it is refused at once instead.
    const QByteArray pipe = QFile::encodeName(m_folder->path()) + "/pipe.jpg";
    QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);
    QVERIFY(!FileSystem::ReadOnlyFile(pipe).isOpen());
    // A folder is refused as well.
    QVERIFY(!FileSystem::ReadOnlyFile(QFile::encodeName(m_folder->path())).isOpen());
    // The explicit length 5 keeps the NUL. The path is refused, not cut short at the NUL, where it
    // would name the existing photo.
    QVERIFY(!FileSystem::ReadOnlyFile(photo + QByteArray("\0.png", 5)).isOpen());
}

void TestFileSystem::aReplacedFileHasAnotherIdentity()
{
    const QByteArray photo = Fixtures::writeFile(m_folder->path(), "a.jpg", "abc");
    const FileSystem::FileIdentity before = FileSystem::ReadOnlyFile(photo).identity();
    QCOMPARE(FileSystem::ReadOnlyFile(photo).identity(), before);
    const QByteArray other = Fixtures::writeFile(m_folder->path(), "b.jpg", "abc");
    // The replacement has the same size and contents, "abc", so only the identity can tell the two
    // files apart.
    QCOMPARE(::rename(other.constData(), photo.constData()), 0);
    QVERIFY(!(FileSystem::ReadOnlyFile(photo).identity() == before));
}

void TestFileSystem::readsAtAnOffsetTheFileItOpened_data()
{
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<qint64>("size");
    // A null array means read returns -1; an empty one means it returns 0 bytes.
    QTest::addColumn<QByteArray>("expected"); // null: the read fails
    QTest::newRow("within") << qint64(3) << qint64(4) << QByteArray("3456");
    QTest::newRow("from the start") << qint64(0) << qint64(2) << QByteArray("01");
    // Offset 8 with size 5 on the 10-byte file is a short read of 2 bytes, "89".
    QTest::newRow("across the end") << qint64(8) << qint64(5) << QByteArray("89");
    // Past the end the read succeeds with 0 bytes, which is empty but not null.
    QTest::newRow("past the end") << qint64(12) << qint64(5) << QByteArray("");
    QTest::newRow("before the start") << qint64(-1) << qint64(5) << QByteArray();
}

void TestFileSystem::readsAtAnOffsetTheFileItOpened()
{
    QFETCH(qint64, offset);
    QFETCH(qint64, size);
    QFETCH(QByteArray, expected);
    const QByteArray path = Fixtures::writeFile(m_folder->path(), "a.jpg", "0123456789");
    const FileSystem::ReadOnlyFile file(path);
    // Another file at the path afterwards changes nothing: the file read is the one opened.
    const QByteArray other = Fixtures::writeFile(m_folder->path(), "b.jpg", "abcdefghijklmnop");
    // The 16-byte replacement takes the path after the file was opened; the reads and currentSize
    // below still see the 10 bytes of the first file.
    QCOMPARE(::rename(other.constData(), path.constData()), 0);

    // The buffer is filled with '*' and only its first `read` bytes are compared, so a short read
    // cannot pass on leftover bytes.
    QByteArray bytes(size, '*');
    const qint64 read = file.read(offset, bytes.data(), size);
    if (expected.isNull()) {
        QCOMPARE(read, qint64(-1));
        return;
    }
    QCOMPARE(bytes.left(read), expected);
    // Reads keep no position: the same read gives the same bytes.
    QCOMPARE(file.read(offset, bytes.data(), size), read);
    QCOMPARE(bytes.left(read), expected);
    // 10, the size of the opened file, not 16, the size of the file now at the path.
    QCOMPARE(file.currentSize(), qint64(10));
}

void TestFileSystem::everyKindOfEntryExists()
{
    const QByteArray folder = QFile::encodeName(m_folder->path());
    QVERIFY(FileSystem::entryExists(Fixtures::writeFile(m_folder->path(), "a.jpg", "x")));
    QVERIFY(FileSystem::entryExists(folder));
    // The link's target does not exist, yet the link is still an entry.
    QCOMPARE(::symlink("/nowhere/at/all", (folder + "/dangling.jpg").constData()), 0);
    QVERIFY(FileSystem::entryExists(folder + "/dangling.jpg"));
    QVERIFY(!FileSystem::entryExists(folder + "/missing.jpg"));
    // The folder before the NUL exists, but a path with a NUL in it does not.
    QVERIFY(!FileSystem::entryExists(folder + QByteArray("\0/a.jpg", 7)));
}

void TestFileSystem::identitiesOfManyPathsAreEachPathsOwn()
{
    // Looked up together, folder by folder, each path gets what a lookup of it alone gives: runs of one
    // folder, a folder left and come back to, links, and folders that are missing or are no folders.
    const QByteArray folder = QFile::encodeName(m_folder->path());
    const QByteArray photo = Fixtures::writeFile(m_folder->path(), "a.jpg", "x");
    QCOMPARE(::mkdir((folder + "/sub").constData(), 0700), 0);
    const QByteArray other = Fixtures::writeFile(m_folder->path(), "sub/b.jpg", "yy");
    QCOMPARE(::symlink("sub", (folder + "/linked").constData()), 0);
    QCOMPARE(::symlink("/nowhere/at/all", (folder + "/dangling.jpg").constData()), 0);
    QCOMPARE(::symlink("/nowhere", (folder + "/gone").constData()), 0);
    // The guard puts back the working directory even when a check returns early. The relative
    // paths "a.jpg" and "sub/b.jpg" below resolve against the temporary folder.
    const auto backHome = qScopeGuard([home = QDir::currentPath()] { QDir::setCurrent(home); });
    QVERIFY(QDir::setCurrent(m_folder->path()));
    const QList<QByteArray> paths { photo,
                                    folder + "/missing.jpg",
                                    folder + "/sub",
                                    other,
                                    folder + "/sub/missing.jpg",
                                    folder + "/linked/b.jpg",
                                    folder + "/linked",
                                    folder + "/dangling.jpg",
                                    photo,
                                    folder + "/missing/c.jpg",
                                    folder + "/missing/d.jpg",
                                    folder + "/gone/c.jpg",
                                    photo + "/c.jpg",
                                    folder + "/sub/",
                                    folder + "/sub/../a.jpg",
                                    "a.jpg",
                                    "sub/b.jpg",
                                    "/",
                                    "/tmp",
                                    "",
                                    folder + QByteArray("/\0a.jpg", 7),
                                    QByteArray("/\0") + folder + "/a.jpg" };
    const QList<std::optional<FileSystem::FileIdentity>> identities = FileSystem::entryIdentities(paths);
    QCOMPARE(identities.size(), paths.size());
    // Each batched result must equal a lookup of that path alone; the failing path is given as the
    // message.
    for (qsizetype at = 0; at < paths.size(); ++at)
        QVERIFY2(identities.at(at) == FileSystem::entryIdentity(paths.at(at)), paths.at(at).constData());
    // The lookups found what stands there, not nothing for all.
    QCOMPARE(identities.at(0)->size, qint64(1));
    QCOMPARE(identities.at(3)->size, qint64(2));
    // b.jpg reached through the link to sub has the identity of sub/b.jpg.
    QCOMPARE(identities.at(5), identities.at(3));
    // A dangling link still has an identity.
    QVERIFY(identities.at(7));
    // The identity of "linked" differs from that of "sub", so a link at the end of a path is not
    // followed.
    QVERIFY(identities.at(6) != identities.at(2));
    // A missing folder, a link to a missing folder and a file used as a folder give nothing.
    QVERIFY(!identities.at(9) && !identities.at(10) && !identities.at(11) && !identities.at(12));

    // With no handle left to open a folder with, each path is looked up whole: found all the same.
    rlimit limit {};
    QCOMPARE(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    // The soft limit is cut to at most 256 so the loop below runs out of descriptors quickly. The
    // hard limit is kept so the old limit can be set again.
    const rlimit lowered { std::min<rlim_t>(limit.rlim_cur, 256), limit.rlim_max };
    QCOMPARE(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
    QList<int> handles;
    // Opens /dev/null until open fails, leaving no descriptor free for entryIdentities.
    for (int handle; (handle = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
        handles.append(handle);
    const QList<std::optional<FileSystem::FileIdentity>> withoutHandles
        = FileSystem::entryIdentities({ photo, other });
    // The handles are closed and the limit restored before the comparison, so a failed QCOMPARE
    // leaks no descriptors.
    for (const int handle : std::as_const(handles))
        ::close(handle);
    QCOMPARE(::setrlimit(RLIMIT_NOFILE, &limit), 0);
    QCOMPARE(withoutHandles, QList({ identities.at(0), identities.at(3) }));
}

QTEST_GUILESS_MAIN(TestFileSystem)
#include "tst_filesystem.moc"
