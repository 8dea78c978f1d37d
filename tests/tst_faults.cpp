/*
 * Drives the main window through a fixture while the system refuses its work: five kinds of
 * refused rename, a save onto a nearly full disk, and list files that cannot be opened, are huge,
 * or hold only empty lines. Each test sets its fault up through SystemFaults, queues any file
 * dialog answer in the fixture's desktop, triggers the window's action, then checks that exactly
 * one message was shown. Most tests also check that the list and the files on disk are as they
 * were. A fresh fixture is built before every test row and destroyed after it, and only then are
 * the scratch mounts recorded in m_mounts unmounted.
 */
#include "MainWindowFixture.h"
#include "PhotoListView.h"
#include "SystemFaults.h"
#include "platform/FileSystem.h"

#include <QAction>
#include <QDirIterator>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using Paths = QList<QByteArray>;

namespace {

} // namespace

class TestFaults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void refusedRenamesLoseNothing_data();
    void refusedRenamesLoseNothing();
    void aFullDiskKeepsTheOldList();
    void listsThatCannotBeRead_data();
    void listsThatCannotBeRead();
    void aHugeListFileIsNoList_data();
    void aHugeListFileIsNoList();
    void aListOfAMillionEmptyLines();

private:
    // Valid only between init and cleanup, while m_fixture is set.
    QByteArray folder() const { return m_fixture->folder.bytes(); }
    /// How many files below the folder hold exactly these bytes.
    int copiesOf(const QByteArray &content) const;
    void loadList(const QByteArray &path);
    // Rebuilt by init for every test function and data row, and reset in cleanup.
    std::unique_ptr<MainWindowFixture> m_fixture;
    // Scratch file systems mounted by the running row; cleanup unmounts each one, then empties the
    // list.
    QList<QByteArray> m_mounts;
};

// Runs once, before the first init builds a window.
void TestFaults::initTestCase()
{
    // Before the window's decoding thread starts, so that it sees the file systems mounted for the tests.
    SystemFaults::ownMountNamespace();
}

void TestFaults::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    // Opened to every user because some rows switch to an ordinary user through
    // SystemFaults::OrdinaryUser.
    SystemFaults::openToEveryone(folder());
}

void TestFaults::cleanup()
{
    // Destroyed before the unmounts below, so the window no longer uses the scratch file systems
    // when they go.
    m_fixture.reset();
    for (const QByteArray &mount : std::as_const(m_mounts))
        SystemFaults::unmountScratch(mount);
    m_mounts.clear();
}

int TestFaults::copiesOf(const QByteArray &content) const
{
    int copies = 0;
    // Walks every regular file, hidden ones included, in all subfolders and compares whole
    // contents: a rename that left a copy behind counts 2, and a lost photo counts 0.
    QDirIterator files(m_fixture->folder.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        if (Fixtures::readFile(QFile::encodeName(files.next())) == content)
            ++copies;
    }
    return copies;
}

void TestFaults::loadList(const QByteArray &path)
{
    // Queued before the trigger, so the load action's file dialog is answered with this path.
    m_fixture->desktop.fileAnswers.append({ path });
    m_fixture->child<QAction>("loadListAction")->trigger();
    // A long list file is read on a thread and comes in slices.
    if (!QTest::qWaitFor([this] { return !m_fixture->window.listingFolders(); }, 60000))
        QTest::qFail("the list file was not loaded", __FILE__, __LINE__);
}

// Each row names one way the system can refuse the rename that Return asks for.
void TestFaults::refusedRenamesLoseNothing_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("permission denied") << u"permission"_qs;
    QTest::newRow("photo deleted just before Return") << u"deleted"_qs;
    QTest::newRow("name too long") << u"long name"_qs;
    QTest::newRow("read-only file system") << u"read-only"_qs;
    QTest::newRow("onto another file system") << u"across"_qs;
}

void TestFaults::refusedRenamesLoseNothing()
{
    QFETCH(QString, fault);
    QByteArray photoFolder = folder();
    // In this row the photo lives on its own scratch file system of 1 << 20 = 1 048 576 bytes,
    // mounted at "ro"; when mounting is refused, the row is skipped with the reason given.
    if (fault == u"read-only") {
        photoFolder = folder() + "/ro";
        const QString refused = SystemFaults::mountScratch(photoFolder, 1 << 20);
        if (!refused.isEmpty())
            QSKIP(qPrintable(refused));
        // Recorded only after a successful mount, so cleanup unmounts nothing that was never
        // mounted.
        m_mounts.append(photoFolder);
    }
    const QByteArray photo
        = Fixtures::writeImage(QFile::decodeName(photoFolder), "IMG_1.png", { 40, 30 }, Qt::red, "png");
    // Kept so that copiesOf can find the photo by its content, whatever its name ends up being.
    const QByteArray bytes = Fixtures::readFile(photo);
    const QByteArray other = m_fixture->photo("IMG_2.png", Qt::blue);
    m_fixture->addImages({ photo, other });
    QLineEdit *nameBox = m_fixture->box("nameEdit");
    nameBox->setText(u"beach"_qs);

    // Stays empty except in the permission row; resetting it after the keypress switches back.
    std::unique_ptr<SystemFaults::OrdinaryUser> ordinary;
    if (fault == u"permission") {
        // With mode 0555 the folder's entries can be read but not renamed; a privileged process is
        // not bound by mode bits, hence the switch to an ordinary user.
        QCOMPARE(::chmod(photoFolder.constData(), 0555), 0);
        ordinary = std::make_unique<SystemFaults::OrdinaryUser>();
    } else if (fault == u"deleted") {
        // Removed after the window listed it, so the window still shows a photo that is no longer
        // there.
        QVERIFY(QFile::remove(QFile::decodeName(photo)));
    } else if (fault == u"long name") {
        // 300 characters is longer than the 255-byte name limit of common Linux file systems.
        nameBox->setText(QString(300, u'a'));
    } else if (fault == u"read-only") {
        // Made read-only only after the photo was written onto it.
        const QString refused = SystemFaults::makeReadOnly(photoFolder);
        if (!refused.isEmpty())
            QSKIP(qPrintable(refused));
    } else if (fault == u"across") {
        // A second scratch mount at "other"; the typed name "other/beach" then asks for a move
        // from one file system onto another.
        const QString refused = SystemFaults::mountScratch(folder() + "/other", 1 << 20);
        if (!refused.isEmpty())
            QSKIP(qPrintable(refused));
        m_mounts.append(folder() + "/other");
        nameBox->setText(u"other/beach"_qs);
    }
    // Saved to check that the refused rename leaves the user's typing in the box.
    const QString typed = nameBox->text();
    QTest::keyClick(nameBox, Qt::Key_Return);
    // Switched back before permissions are restored, so the chmod and the cleanup run as the
    // original user.
    ordinary.reset();
    ::chmod(photoFolder.constData(), 0777);

    // One message with the rename-refused text, and the list keeps both photos in their order.
    QCOMPARE(m_fixture->desktop.messages.size(), 1);
    QCOMPARE(m_fixture->desktop.messages[0].text, RenameRefusedText);
    QCOMPARE(m_fixture->desktop.messages[0].caption, u"Erro"_qs);
    QCOMPARE(m_fixture->items(), Paths({ photo, other }));
    QCOMPARE(nameBox->text(), typed);
    // The photo is where it was, once; or gone, when it was deleted behind the program's back.
    QCOMPARE(copiesOf(bytes), fault == u"deleted" ? 0 : 1);
    if (fault != u"deleted")
        QVERIFY(FileSystem::entryExists(photo));
    // The second photo is untouched, with exactly one copy on disk.
    QCOMPARE(copiesOf(Fixtures::readFile(other)), 1);
}

void TestFaults::aFullDiskKeepsTheOldList()
{
    const QByteArray small = folder() + "/small";
    // 64 * 1024 = 65 536 bytes. The 4000 paths below take about 45 bytes each with the newline,
    // roughly 180 000 bytes, so the save cannot fit.
    const QString refused = SystemFaults::mountScratch(small, 64 * 1024);
    if (!refused.isEmpty())
        QSKIP(qPrintable(refused));
    m_mounts.append(small);
    // The save overwrites this list, whose old content must survive the failure.
    const QByteArray old = "/old/one.jpg\n/old/two.jpg\n";
    const QByteArray list = Fixtures::writeFile(QFile::decodeName(small), "list.txt", old);

    Paths photos;
    for (int i = 0; i < 4000; ++i)
        photos.append("/photos/a folder with a long name/IMG_" + QByteArray::number(i) + ".jpg");
    m_fixture->drop(photos);
    m_fixture->desktop.fileAnswers.append({ list });
    m_fixture->child<QAction>("saveListAction")->trigger();

    QCOMPARE(m_fixture->desktop.messages.size(), 1);
    QCOMPARE(m_fixture->desktop.messages[0].text, u"Stream write error"_qs);
    QCOMPARE(Fixtures::readFile(list), old);
    // Only list.txt remains, hidden files included, so no partly written file is left behind.
    QCOMPARE(QDir(QFile::decodeName(small)).entryList(QDir::Files | QDir::Hidden),
             QStringList { u"list.txt"_qs });
    // The window's own list keeps all 4000 dropped paths.
    QCOMPARE(m_fixture->items().size(), 4000);
}

void TestFaults::listsThatCannotBeRead_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("unreadable") << u"unreadable"_qs;
    QTest::newRow("a folder") << u"folder"_qs;
}

void TestFaults::listsThatCannotBeRead()
{
    QFETCH(QString, fault);
    m_fixture->addImages({ m_fixture->photo("a.png", Qt::red) });
    QByteArray list = Fixtures::writeFile(m_fixture->folder.path(), "list.txt", "/x.jpg\n");
    std::unique_ptr<SystemFaults::OrdinaryUser> ordinary;
    if (fault == u"unreadable") {
        // Mode 0 denies reading; the ordinary user is needed because a privileged process reads
        // regardless.
        QCOMPARE(::chmod(list.constData(), 0), 0);
        ordinary = std::make_unique<SystemFaults::OrdinaryUser>();
    } else {
        // A folder passed as the list path cannot be read as a file.
        list = folder();
    }
    const Paths before = m_fixture->items();
    loadList(list);
    ordinary.reset();

    QCOMPARE(m_fixture->desktop.messages.size(), 1);
    // The message names the path that was asked for.
    QCOMPARE(m_fixture->desktop.messages[0].text,
             u"Unable to open file \"%1\""_qs.arg(QFile::decodeName(list)));
    QCOMPARE(m_fixture->items(), before);
}

void TestFaults::aHugeListFileIsNoList_data()
{
    QTest::addColumn<qint64>("size"); // of a sparse file: zeros, which no path holds
    // 1 << 30 = 1 073 741 824 bytes; 5 << 30 = 5 368 709 120 bytes. The row names say the first is
    // read and then refused, while the second is refused unread.
    QTest::newRow("a gigabyte, read and refused") << (qint64(1) << 30);
    QTest::newRow("larger than any list, refused unread") << (qint64(5) << 30);
}

void TestFaults::aHugeListFileIsNoList()
{
    QFETCH(qint64, size);
    const QByteArray list = m_fixture->folder.bytes() + "/huge.txt";
    QFile file(QFile::decodeName(list));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(size));
    file.close();
    m_fixture->addImages({ m_fixture->photo("a.png", Qt::red) });
    const Paths before = m_fixture->items();
    loadList(list);

    QCOMPARE(m_fixture->desktop.messages.size(), 1);
    QCOMPARE(m_fixture->desktop.messages[0].text,
             u"\"%1\" is not a list file: a list file holds one path on each line."_qs.arg(
                 QFile::decodeName(list)));
    QCOMPARE(m_fixture->items(), before);
    // The name box still shows "a", from a.png, the photo that was current before the load.
    QCOMPARE(m_fixture->box("nameEdit")->text(), u"a"_qs);
}

void TestFaults::aListOfAMillionEmptyLines()
{
    // 1 000 000 newline bytes, so every line is empty.
    const QByteArray list
        = Fixtures::writeFile(m_fixture->folder.path(), "empty-lines.txt", QByteArray(1000000, '\n'));
    loadList(list);
    // Every empty line becomes an entry of its own, and the first one is made current.
    QCOMPARE(m_fixture->items().size(), 1000000);
    QCOMPARE(m_fixture->currentRow(), 0);
    QCOMPARE(m_fixture->desktop.messages.size(), 1);
    QCOMPARE(m_fixture->desktop.messages[0].text, u"Unable to open file \"\""_qs);
    // The window still moves on, and a photo added afterwards goes after the million entries: 1
    // 000 001.
    m_fixture->click("nextButton");
    QCOMPARE(m_fixture->currentRow(), 1);
    m_fixture->addImages({ m_fixture->photo("a.png", Qt::red) });
    QCOMPARE(m_fixture->items().size(), 1000001);
}

QTEST_MAIN(TestFaults)
#include "tst_faults.moc"
