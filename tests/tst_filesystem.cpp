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
