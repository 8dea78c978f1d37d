#include "Fixtures.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QTest>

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

private:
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
    QCOMPARE(::mkdir(folder.constData(), 0700), 0);
    const QByteArray photo = Fixtures::writeFile(QFile::decodeName(QFile::encodeName(m_folder->path())),
                                                 "f\xf6tos/caf\xe9.jpg", "x");
    QCOMPARE(photo, folder + "/caf\xe9.jpg");
    const QString asText = QFile::decodeName(photo);
    QVERIFY(asText.contains(QChar::ReplacementCharacter));
    QCOMPARE(FileSystem::pathFromText(asText), photo);
    // A plain name is passed through.
    QCOMPARE(FileSystem::pathFromText(u"/no/such/plain.jpg"_qs), QByteArray("/no/such/plain.jpg"));
    QCOMPARE(FileSystem::pathFromFileUrl(QUrl::fromEncoded("file:///a/caf%E9%20b.jpg")),
             QByteArray("/a/caf\xe9 b.jpg"));
}

void TestFileSystem::opensOnlyPlainFiles()
{
    const QByteArray photo = Fixtures::writeFile(m_folder->path(), "a.jpg", "abc");
    const FileSystem::ReadOnlyFile file(photo);
    QVERIFY(file.isOpen());
    QCOMPARE(file.identity().size, 3);

    // A named pipe would block a reader until someone writes to it; it is refused at once instead.
    const QByteArray pipe = QFile::encodeName(m_folder->path()) + "/pipe.jpg";
    QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);
    QVERIFY(!FileSystem::ReadOnlyFile(pipe).isOpen());
    QVERIFY(!FileSystem::ReadOnlyFile(QFile::encodeName(m_folder->path())).isOpen());
    QVERIFY(!FileSystem::ReadOnlyFile(photo + QByteArray("\0.png", 5)).isOpen());
}

void TestFileSystem::aReplacedFileHasAnotherIdentity()
{
    const QByteArray photo = Fixtures::writeFile(m_folder->path(), "a.jpg", "abc");
    const FileSystem::FileIdentity before = FileSystem::ReadOnlyFile(photo).identity();
    QCOMPARE(FileSystem::ReadOnlyFile(photo).identity(), before);
    const QByteArray other = Fixtures::writeFile(m_folder->path(), "b.jpg", "abc");
    QCOMPARE(::rename(other.constData(), photo.constData()), 0);
    QVERIFY(!(FileSystem::ReadOnlyFile(photo).identity() == before));
}

void TestFileSystem::readsAtAnOffsetTheFileItOpened_data()
{
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QByteArray>("expected"); // null: the read fails
    QTest::newRow("within") << qint64(3) << qint64(4) << QByteArray("3456");
    QTest::newRow("from the start") << qint64(0) << qint64(2) << QByteArray("01");
    QTest::newRow("across the end") << qint64(8) << qint64(5) << QByteArray("89");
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
    QCOMPARE(::rename(other.constData(), path.constData()), 0);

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
    QCOMPARE(file.currentSize(), qint64(10));
}

void TestFileSystem::everyKindOfEntryExists()
{
    const QByteArray folder = QFile::encodeName(m_folder->path());
    QVERIFY(FileSystem::entryExists(Fixtures::writeFile(m_folder->path(), "a.jpg", "x")));
    QVERIFY(FileSystem::entryExists(folder));
    QCOMPARE(::symlink("/nowhere/at/all", (folder + "/dangling.jpg").constData()), 0);
    QVERIFY(FileSystem::entryExists(folder + "/dangling.jpg"));
    QVERIFY(!FileSystem::entryExists(folder + "/missing.jpg"));
    QVERIFY(!FileSystem::entryExists(folder + QByteArray("\0/a.jpg", 7)));
}

QTEST_GUILESS_MAIN(TestFileSystem)
#include "tst_filesystem.moc"
