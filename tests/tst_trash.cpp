/*
 * Tests of Trash::moveToTrash and Trash::restore, run against real folders and, where the machine
 * allows it, scratch tmpfs mounts. init gives each test a fresh temporary folder with a photos
 * folder and points XDG_DATA_HOME at folder/data, so the home trash is folder/data/Trash. cleanup
 * unmounts what mount made, restores HOME, unsets XDG_DATA_HOME and opens the folder again. Each
 * test moves files, checks the files and info folders, the info file's lines and the result's
 * reason, then usually restores and checks that everything is back. Tests needing a mount skip
 * when none can be made.
 */
#include "Fixtures.h"
#include "SystemFaults.h"
#include "platform/FileSystem.h"
#include "platform/Trash.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

using Paths = QList<QByteArray>;

namespace {

/// The entries of a folder, sorted; empty when there is no such folder.
Paths entriesOf(const QByteArray &folder)
{
    // Stays empty when opendir fails, so a trash folder that was never made reads as having no
    // entries.
    Paths names;
    if (DIR *entries = ::opendir(folder.constData())) {
        while (const dirent *entry = ::readdir(entries)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..")
                names.append(name);
        }
        ::closedir(entries);
    }
    // readdir gives entries in no set order, so they are sorted to make comparisons with expected
    // lists stable.
    std::sort(names.begin(), names.end());
    return names;
}

/// The keys and values of an info file, its lines in order: the first is the group's "[Trash Info]".
QList<std::pair<QByteArray, QByteArray>> linesOf(const QByteArray &info)
{
    QList<std::pair<QByteArray, QByteArray>> lines;
    const QByteArray content = Fixtures::readFile(info);
    // An info file not ending in a newline gives no lines at all, so a cut-short file fails the
    // line-count check rather than passing with a partial last line.
    if (!content.endsWith('\n'))
        return lines;
    // chopped(1) drops the final newline so that split does not add an empty last line.
    for (const QByteArray &line : content.chopped(1).split('\n')) {
        // A line without '=' is kept whole as the key with a null value; "[Trash Info]" becomes
        // the pair ("[Trash Info]", empty).
        const qsizetype equals = line.indexOf('=');
        lines.append(
            { equals < 0 ? line : line.left(equals), equals < 0 ? QByteArray() : line.mid(equals + 1) });
    }
    return lines;
}

// The absolute path with links and dots resolved, or empty when realpath fails; expected Path
// values are built from it so they match even if the temporary folder lies behind a link.
QByteArray resolved(const QByteArray &folder)
{
    char *path = ::realpath(folder.constData(), nullptr);
    const QByteArray result(path ? path : "");
    // realpath with a null buffer allocates the result, which must be released with free.
    std::free(path);
    return result;
}

// The effective user id as decimal text, which names the per-user trash folders .Trash-<uid> and
// .Trash/<uid>.
QByteArray user()
{
    return QByteArray::number(::geteuid());
}

// The current time with its milliseconds dropped, because DeletionDate holds whole seconds: at
// 12:00:05.730 this gives 12:00:05, so a deletion stamped 12:00:05 still counts as not earlier
// than it.
QDateTime thisSecond()
{
    const QDateTime now = QDateTime::currentDateTime();
    return now.addMSecs(-now.time().msec());
}

// The program's sentences, as the user reads them.
QString trashCannotBeWritten(const QByteArray &trash)
{
    return u"The trash \"%1\" cannot be written, so nothing was moved to the trash."_qs.arg(
        QFile::decodeName(trash));
}
QString trashIsFull(const QByteArray &trash)
{
    return u"The trash \"%1\" is full, so nothing was moved to the trash."_qs.arg(QFile::decodeName(trash));
}
QString noTrashFor(const QByteArray &file)
{
    return u"\"%1\" is on a file system without a trash you can use, so nothing was moved to the trash."_qs
        .arg(QFile::decodeName(file));
}
// The first argument is the trash's files folder, the second the file that was to move.
QString trashElsewhere(const QByteArray &files, const QByteArray &file)
{
    return u"The trash \"%1\" is on another file system than \"%2\", so nothing was moved to the trash."_qs
        .arg(QFile::decodeName(files), QFile::decodeName(file));
}

} // namespace

// Each slot with a _data twin runs once per row of that table; init and cleanup run around every
// row.
class TestTrash : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void trashesAsTheDesktopRestores_data();
    void trashesAsTheDesktopRestores();
    void aNameTakenInTheTrashGivesAnother_data();
    void aNameTakenInTheTrashGivesAnother();
    void eachFileGoesToTheTrashOfItsFileSystem_data();
    void eachFileGoesToTheTrashOfItsFileSystem();
    void readsTheDataFolderEachTime();
    void aLinkGoesItselfNotWhatItLeadsTo();
    void aGroupGoesWholeOrNotAtAll_data();
    void aGroupGoesWholeOrNotAtAll();
    void aTrashThatCannotTakeTheFileMovesNothing_data();
    void aTrashThatCannotTakeTheFileMovesNothing();
    void aRefusedRestoreLeavesAllInTheTrash_data();
    void aRefusedRestoreLeavesAllInTheTrash();
    void restoredFilesGoToTheTrashAgain();

private:
    // The current test's temporary folder, as bytes; only valid between init and cleanup.
    QByteArray folder() const { return m_folder->bytes(); }
    QByteArray homeTrash() const { return folder() + "/data/Trash"; }
    // Writes content to path and returns the path Fixtures::writeFile reports, which tests use as
    // the file's path.
    QByteArray write(const QByteArray &path, const QByteArray &content) const;
    /// A tmpfs on folder/name for this test; empty when this machine cannot mount one.
    QByteArray mount(const QByteArray &name, qint64 bytes = 1 << 20);
    // Made anew in init and reset at the end of cleanup, so no test sees another's files.
    std::unique_ptr<Fixtures::TemporaryFolder> m_folder;
    // Mount points in the order they were made; cleanup unmounts them and clears the list.
    Paths m_mounts;
    // HOME as it was when the tests started; null when it was not set, in which case cleanup
    // unsets it again.
    QByteArray m_home;
};

void TestTrash::initTestCase()
{
    // Done once, before any test calls mount.
    SystemFaults::ownMountNamespace();
    m_home = qgetenv("HOME");
}

void TestTrash::init()
{
    m_folder = std::make_unique<Fixtures::TemporaryFolder>();
    QVERIFY(m_folder->isValid());
    QCOMPARE(::mkdir((folder() + "/photos").constData(), 0700), 0);
    // folder/data does not exist yet, so a first move must make the data folder and the trash
    // itself.
    qputenv("XDG_DATA_HOME", folder() + "/data");
}

void TestTrash::cleanup()
{
    // Latest first, so a mount made inside an earlier one comes off before it.
    for (auto mount = m_mounts.crbegin(); mount != m_mounts.crend(); ++mount)
        SystemFaults::unmountScratch(*mount);
    m_mounts.clear();
    // One test points HOME at the test folder; this puts the original back for the next.
    if (m_home.isNull())
        qunsetenv("HOME");
    else
        qputenv("HOME", m_home);
    qunsetenv("XDG_DATA_HOME");
    // A folder the test locked is opened again, so that it can be removed.
    SystemFaults::openToEveryone(folder());
    m_folder.reset();
}

QByteArray TestTrash::write(const QByteArray &path, const QByteArray &content) const
{
    // "a/b/c.jpg" splits at the last slash into folder "a/b" and name "c.jpg".
    const qsizetype slash = path.lastIndexOf('/');
    return Fixtures::writeFile(QFile::decodeName(path.left(slash)), path.mid(slash + 1), content);
}

QByteArray TestTrash::mount(const QByteArray &name, qint64 bytes)
{
    const QByteArray point = folder() + '/' + name;
    // A non-empty return from mountScratch is taken as failure; the empty result makes callers
    // skip, and only mounts that succeeded are recorded for cleanup.
    if (!SystemFaults::mountScratch(point, bytes).isEmpty())
        return {};
    m_mounts.append(point);
    return point;
}

void TestTrash::trashesAsTheDesktopRestores_data()
{
    // The name the photo is written under, and the name expected in the trash's files folder.
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("trashName");
    QTest::newRow("plain") << QByteArray("IMG_0042.JPG") << QByteArray("IMG_0042.JPG");
    QTest::newRow("spaces") << QByteArray("a day at the beach.jpg") << QByteArray("a day at the beach.jpg");
    // Percent signs must survive the round trip through the escaped Path line without being read
    // as escapes.
    QTest::newRow("percent signs") << QByteArray("100% sure %41.jpg") << QByteArray("100% sure %41.jpg");
    QTest::newRow("not UTF-8") << QByteArray("caf\xe9 \xff\x01.jpg") << QByteArray("caf\xe9 \xff\x01.jpg");
    QTest::newRow("no extension") << QByteArray("README") << QByteArray("README");
    // Its info file's name would be longer than a name may be: the name in the trash is cut short.
    QTest::newRow("a long name") << QByteArray(250, 'a') + ".jpg" << QByteArray(241, 'a') + ".jpg";
    // Each repeat is two bytes: 120 repeats plus ".jpg" is 244 bytes and the info file name 254,
    // while 121 repeats would make it 256; the cut falls between whole characters.
    QTest::newRow("a long UTF-8 name")
        << QByteArray("\xc3\xa9").repeated(125) + ".jpg" << QByteArray("\xc3\xa9").repeated(120) + ".jpg";
}

void TestTrash::trashesAsTheDesktopRestores()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, trashName);
    const QByteArray photo = write(folder() + "/photos/" + name, "the photo " + name);
    // Taken before the move and passed to it; the same identity must come back in the result and
    // after restore, so the file itself moved rather than a copy.
    const FileSystem::FileIdentity identity = *FileSystem::entryIdentity(photo);

    // Before is cut to the second but after is not, so a deletion date rounded down within the
    // same second still falls between them.
    const QDateTime before = thisSecond();
    const Trash::TrashResult result = Trash::moveToTrash({ photo }, { identity });
    const QDateTime after = QDateTime::currentDateTime();
    // On failure the result's reason and details are printed.
    QVERIFY2(result.moved, qPrintable(result.reason + u'\n' + result.details));
    QVERIFY(result.reason.isEmpty());
    QCOMPARE(result.files.size(), 1);
    const Trash::TrashedFile &trashed = result.files.first();
    QCOMPARE(trashed.originalPath, photo);
    QCOMPARE(trashed.trashedPath, homeTrash() + "/files/" + trashName);
    QCOMPARE(trashed.infoPath, homeTrash() + "/info/" + trashName + ".trashinfo");
    QCOMPARE(trashed.identity, identity);
    QVERIFY(!FileSystem::entryExists(photo));
    QCOMPARE(Fixtures::readFile(trashed.trashedPath), "the photo " + name);
    QCOMPARE(entriesOf(homeTrash() + "/files"), Paths { trashName });
    QCOMPARE(entriesOf(homeTrash() + "/info"), Paths { trashName + ".trashinfo" });
    // The trash was missing: it is made private to the user.
    for (const QByteArray &made :
         { folder() + "/data", homeTrash(), homeTrash() + "/files", homeTrash() + "/info" }) {
        // Zeroed so that no field holds garbage if stat fails.
        struct stat info
        {
        };
        QCOMPARE(::stat(made.constData(), &info), 0);
        QCOMPARE(info.st_mode & 07777, mode_t(0700));
    }

    const auto lines = linesOf(trashed.infoPath);
    // Exactly three lines in order: the group header, Path, then DeletionDate.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(0).first, QByteArray("[Trash Info]"));
    QCOMPARE(lines.at(1).first, QByteArray("Path"));
    // The path's bytes, escaped as in a URL: nothing but plain characters stands in the file.
    const QByteArray path = lines.at(1).second;
    // Only unreserved characters, slash and percent may appear, so spaces, percent signs and
    // non-UTF-8 bytes must all be written as %XX escapes; "a day" would stand as "a%20day".
    QVERIFY2(QRegularExpression(u"^[A-Za-z0-9/._~%-]+$"_qs).match(QString::fromLatin1(path)).hasMatch(),
             path.constData());
    // Decoding the escapes must give back the exact original bytes of the absolute path.
    QCOMPARE(QByteArray::fromPercentEncoding(path), resolved(folder() + "/photos") + '/' + name);
    QCOMPARE(lines.at(2).first, QByteArray("DeletionDate"));
    const QString date = QString::fromLatin1(lines.at(2).second);
    // Local time in the form YYYY-MM-DDThh:mm:ss, with no fraction and no zone.
    QVERIFY2(QRegularExpression(u"^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$"_qs).match(date).hasMatch(),
             qPrintable(date));
    // Without an offset the string is read as local time, matching the local times before and
    // after were taken in.
    const QDateTime deleted = QDateTime::fromString(date, Qt::ISODate);
    QVERIFY2(before <= deleted && deleted <= after, qPrintable(date));

    const Trash::TrashResult back = Trash::restore(result.files);
    QVERIFY2(back.moved, qPrintable(back.reason + u'\n' + back.details));
    QCOMPARE(Fixtures::readFile(photo), "the photo " + name);
    // The restored entry must be the same file, not a copy.
    QCOMPARE(FileSystem::entryIdentity(photo), identity);
    // Restore removes both the trashed file and its info file.
    QCOMPARE(entriesOf(homeTrash() + "/files"), Paths());
    QCOMPARE(entriesOf(homeTrash() + "/info"), Paths());
}

void TestTrash::aNameTakenInTheTrashGivesAnother_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<Paths>("takenFiles"); // in the trash's files folder
    QTest::addColumn<Paths>("takenInfos"); // in its info folder
    QTest::addColumn<QByteArray>("trashName");
    // A name counts as taken when either the files folder or the info folder holds it; the free
    // name gets " 2", " 3" and so on inserted before the extension.
    QTest::newRow("another file trashed under the name")
        << QByteArray("IMG_1.jpg") << Paths { "IMG_1.jpg" } << Paths { "IMG_1.jpg.trashinfo" }
        << QByteArray("IMG_1 2.jpg");
    QTest::newRow("an info file alone")
        << QByteArray("IMG_1.jpg") << Paths() << Paths { "IMG_1.jpg.trashinfo" } << QByteArray("IMG_1 2.jpg");
    QTest::newRow("a file without its info file")
        << QByteArray("IMG_1.jpg") << Paths { "IMG_1.jpg" } << Paths() << QByteArray("IMG_1 2.jpg");
    QTest::newRow("two names taken") << QByteArray("IMG_1.jpg") << Paths { "IMG_1.jpg", "IMG_1 2.jpg" }
                                     << Paths { "IMG_1.jpg.trashinfo" } << QByteArray("IMG_1 3.jpg");
    // Without an extension the number is added at the end.
    QTest::newRow("no extension") << QByteArray("README") << Paths { "README" }
                                  << Paths { "README.trashinfo" } << QByteArray("README 2");
}

void TestTrash::aNameTakenInTheTrashGivesAnother()
{
    QFETCH(QByteArray, name);
    QFETCH(Paths, takenFiles);
    QFETCH(Paths, takenInfos);
    QFETCH(QByteArray, trashName);
    // The trash is made in advance so that the taken names can be placed in it.
    QCOMPARE(::mkdir((folder() + "/data").constData(), 0700), 0);
    QCOMPARE(::mkdir(homeTrash().constData(), 0700), 0);
    QCOMPARE(::mkdir((homeTrash() + "/files").constData(), 0700), 0);
    QCOMPARE(::mkdir((homeTrash() + "/info").constData(), 0700), 0);
    for (const QByteArray &taken : takenFiles)
        write(homeTrash() + "/files/" + taken, "already there");
    for (const QByteArray &taken : takenInfos)
        write(homeTrash() + "/info/" + taken, "[Trash Info]\nPath=/elsewhere\n");
    // Snapshots of both folders, to check afterwards that nothing already there was moved or
    // removed.
    const Paths filesBefore = entriesOf(homeTrash() + "/files");
    const Paths infosBefore = entriesOf(homeTrash() + "/info");
    const QByteArray photo = write(folder() + "/photos/" + name, "mine");

    // No identities are given here, unlike in trashesAsTheDesktopRestores.
    const Trash::TrashResult result = Trash::moveToTrash({ photo });
    QVERIFY2(result.moved, qPrintable(result.reason + u'\n' + result.details));
    QCOMPARE(result.files.first().trashedPath, homeTrash() + "/files/" + trashName);
    QCOMPARE(result.files.first().infoPath, homeTrash() + "/info/" + trashName + ".trashinfo");
    QCOMPARE(Fixtures::readFile(result.files.first().trashedPath), QByteArray("mine"));
    QCOMPARE(QByteArray::fromPercentEncoding(linesOf(result.files.first().infoPath).at(1).second),
             resolved(folder() + "/photos") + '/' + name);
    // What was there before is untouched, and no info file was left behind for a name not taken.
    Paths files = filesBefore + Paths { trashName };
    Paths infos = infosBefore + Paths { trashName + ".trashinfo" };
    // The expected lists are sorted because entriesOf returns sorted names.
    std::sort(files.begin(), files.end());
    std::sort(infos.begin(), infos.end());
    QCOMPARE(entriesOf(homeTrash() + "/files"), files);
    QCOMPARE(entriesOf(homeTrash() + "/info"), infos);
    for (const QByteArray &taken : takenFiles)
        QCOMPARE(Fixtures::readFile(homeTrash() + "/files/" + taken), QByteArray("already there"));

    // Restore must remove only the entries this move made, leaving both folders as they were
    // before it.
    QVERIFY(Trash::restore(result.files).moved);
    QCOMPARE(Fixtures::readFile(photo), QByteArray("mine"));
    QCOMPARE(entriesOf(homeTrash() + "/files"), filesBefore);
    QCOMPARE(entriesOf(homeTrash() + "/info"), infosBefore);
}

void TestTrash::eachFileGoesToTheTrashOfItsFileSystem_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QByteArray>("file"); // below the test's folder
    QTest::addColumn<QByteArray>("trash"); // below the test's folder; <uid> is the user's number
    // setup chooses how the machine is arranged before the move: "home" needs nothing more, "no
    // data folder" moves the data folder under HOME, and every other value mounts a scratch file
    // system at folder/mnt.
    QTest::newRow("the home trash, on the data folder's file system")
        << u"home"_qs << QByteArray("photos/a.jpg") << QByteArray("data/Trash");
    // With XDG_DATA_HOME unset the trash falls back to HOME/.local/share/Trash, none of which
    // exists yet.
    QTest::newRow("the home trash, without a data folder set")
        << u"no data folder"_qs << QByteArray("photos/a.jpg") << QByteArray("home/.local/share/Trash");
    QTest::newRow("another file system's own, made")
        << u"mount"_qs << QByteArray("mnt/a.jpg") << QByteArray("mnt/.Trash-<uid>");
    QTest::newRow("another file system's own, from a folder in it")
        << u"mount"_qs << QByteArray("mnt/sub/a.jpg") << QByteArray("mnt/.Trash-<uid>");
    // A shared .Trash with the sticky bit gets a per-user folder inside it.
    QTest::newRow("the shared trash with the sticky bit")
        << u"sticky"_qs << QByteArray("mnt/a.jpg") << QByteArray("mnt/.Trash/<uid>");
    // Both rows fall back to making .Trash-<uid> at the top of the mount.
    QTest::newRow("a shared trash without the sticky bit is passed over")
        << u"not sticky"_qs << QByteArray("mnt/a.jpg") << QByteArray("mnt/.Trash-<uid>");
    QTest::newRow("a shared trash that is a link is passed over")
        << u"link"_qs << QByteArray("mnt/a.jpg") << QByteArray("mnt/.Trash-<uid>");
}

void TestTrash::eachFileGoesToTheTrashOfItsFileSystem()
{
    QFETCH(QString, setup);
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, trash);
    // For user 1000, "mnt/.Trash-<uid>" becomes folder/mnt/.Trash-1000.
    trash = folder() + '/' + trash.replace("<uid>", user());
    if (setup == u"no data folder") {
        qunsetenv("XDG_DATA_HOME");
        qputenv("HOME", folder() + "/home");
    } else if (setup != u"home") {
        const QByteArray top = mount("mnt");
        if (top.isEmpty())
            QSKIP("no file system of the test's own can be mounted here (it needs root)");
        if (setup == u"sticky" || setup == u"not sticky") {
            // mkdir's mode is cut by the umask, so chmod sets the exact bits: 01777 with the
            // sticky bit, 0777 without.
            QCOMPARE(::mkdir((top + "/.Trash").constData(), 0777), 0);
            QCOMPARE(::chmod((top + "/.Trash").constData(), setup == u"sticky" ? 01777 : 0777), 0);
        } else if (setup == u"link") {
            QCOMPARE(::mkdir((top + "/shared").constData(), 0777), 0);
            QCOMPARE(::chmod((top + "/shared").constData(), 01777), 0);
            // The link leads to a sticky 01777 folder, so only its being a link can make the trash
            // pass it over.
            QCOMPARE(::symlink("shared", (top + "/.Trash").constData()), 0);
        }
        // For the row that trashes from a folder inside the mount.
        QCOMPARE(::mkdir((top + "/sub").constData(), 0700), 0);
    }
    const QByteArray photo = write(folder() + '/' + file, "a photo");

    const Trash::TrashResult result = Trash::moveToTrash({ photo });
    QVERIFY2(result.moved, qPrintable(result.reason + u'\n' + result.details));
    QCOMPARE(result.files.first().trashedPath, trash + "/files/a.jpg");
    QCOMPARE(result.files.first().infoPath, trash + "/info/a.jpg.trashinfo");
    QCOMPARE(Fixtures::readFile(trash + "/files/a.jpg"), QByteArray("a photo"));
    // The Path line must hold the full absolute path of the file, also on the mounted file system.
    QCOMPARE(QByteArray::fromPercentEncoding(linesOf(trash + "/info/a.jpg.trashinfo").at(1).second),
             resolved(folder()) + '/' + file);
    struct stat info
    {
    };
    // lstat, so that the trash folder itself must be a real folder of mode 0700 and not a link to
    // one.
    QCOMPARE(::lstat(trash.constData(), &info), 0);
    QVERIFY(S_ISDIR(info.st_mode));
    QCOMPARE(info.st_mode & 07777, mode_t(0700));
    QVERIFY(Trash::restore(result.files).moved);
    QCOMPARE(Fixtures::readFile(photo), QByteArray("a photo"));
}

void TestTrash::readsTheDataFolderEachTime()
{
    const QByteArray first = write(folder() + "/photos/a.jpg", "a");
    const QByteArray second = write(folder() + "/photos/b.jpg", "b");
    QVERIFY(Trash::moveToTrash({ first }).moved);
    // The data folder changes between two moves; the second must go to the new trash, so its
    // location may not be kept from the first call.
    qputenv("XDG_DATA_HOME", folder() + "/other");
    QVERIFY(Trash::moveToTrash({ second }).moved);
    QCOMPARE(entriesOf(homeTrash() + "/files"), Paths { "a.jpg" });
    QCOMPARE(entriesOf(folder() + "/other/Trash/files"), Paths { "b.jpg" });
}

void TestTrash::aLinkGoesItselfNotWhatItLeadsTo()
{
    const QByteArray photo = write(folder() + "/photos/a.jpg", "a");
    const QByteArray link = folder() + "/photos/link.jpg";
    QCOMPARE(::symlink("a.jpg", link.constData()), 0);
    // The identity of the link entry, which the trashed entry must carry after the move.
    const FileSystem::FileIdentity linkIdentity = *FileSystem::entryIdentity(link);

    // The caller may know the file by what it read through the link.
    const Trash::TrashResult result
        = Trash::moveToTrash({ link }, { FileSystem::ReadOnlyFile(link).identity() });
    QVERIFY2(result.moved, qPrintable(result.reason));
    QCOMPARE(result.files.first().identity, linkIdentity);
    // The file the link leads to stays where it was, untouched.
    QCOMPARE(Fixtures::readFile(photo), QByteArray("a"));
    struct stat info
    {
    };
    QCOMPARE(::lstat(result.files.first().trashedPath.constData(), &info), 0);
    // What lies in the trash is the link itself.
    QVERIFY(S_ISLNK(info.st_mode));
    QVERIFY(Trash::restore(result.files).moved);
    QCOMPARE(::lstat(link.constData(), &info), 0);
    QVERIFY(S_ISLNK(info.st_mode));
}

void TestTrash::aGroupGoesWholeOrNotAtAll_data()
{
    QTest::addColumn<QString>("fault"); // of the last of three files
    QTest::addColumn<bool>("checked"); // found before any moved
    // In these three rows the fault exists before the call, so it must be found before anything
    // moves and the seeing callback never sees last.
    QTest::newRow("gone") << u"gone"_qs << true;
    QTest::newRow("changed since it was shown") << u"changed"_qs << true;
    QTest::newRow("a folder") << u"folder"_qs << true;
    // In these rows the fault appears only as last is about to move, after first and second have
    // moved; they must be put back.
    QTest::newRow("gone just before it moves") << u"gone at once"_qs << false;
    QTest::newRow("replaced just before it moves") << u"replaced at once"_qs << false;
    QTest::newRow("in a read-only folder") << u"read-only folder"_qs << false;
}

void TestTrash::aGroupGoesWholeOrNotAtAll()
{
    QFETCH(QString, fault);
    QFETCH(bool, checked);
    QCOMPARE(::mkdir((folder() + "/photos/locked").constData(), 0777), 0);
    const QByteArray first = write(folder() + "/photos/a.jpg", "a");
    const QByteArray second = write(folder() + "/photos/b.jpg", "b");
    const QByteArray last = fault == u"read-only folder" ? write(folder() + "/photos/locked/c.jpg", "c")
                                                         : write(folder() + "/photos/c.jpg", "c");
    // Taken before any fault is set up, so each fault row compares against the file as first
    // written.
    const QList<FileSystem::FileIdentity> identities
        = { *FileSystem::entryIdentity(first), *FileSystem::entryIdentity(second),
            *FileSystem::entryIdentity(last) };
    QByteArray lastContent = "c";
    Trash::BeforeMove beforeMove;
    std::unique_ptr<SystemFaults::OrdinaryUser> ordinary;
    if (fault == u"gone") {
        QCOMPARE(::unlink(last.constData()), 0);
    } else if (fault == u"changed") {
        write(last, "c, edited");
        lastContent = "c, edited";
    } else if (fault == u"folder") {
        QCOMPARE(::unlink(last.constData()), 0);
        QCOMPARE(::mkdir(last.constData(), 0700), 0);
    } else if (fault == u"gone at once") {
        // The hook runs with each path just before that file moves.
        beforeMove = [&](const QByteArray &path) {
            if (path == last)
                ::unlink(last.constData());
        };
    } else if (fault == u"replaced at once") {
        lastContent = "another c";
        beforeMove = [&](const QByteArray &path) {
            // rename replaces last in one step with a different file holding "another c".
            if (path == last)
                ::rename(write(folder() + "/another.jpg", "another c").constData(), last.constData());
        };
    } else if (fault == u"read-only folder") {
        // Permissions bind root too while it acts as an ordinary user.
        SystemFaults::openToEveryone(folder());
        // Mode 0555 keeps the file from being renamed out of the locked folder.
        QCOMPARE(::chmod((folder() + "/photos/locked").constData(), 0555), 0);
        // Acting as an ordinary user lasts until the reset right after the move, so the checks run
        // as before.
        ordinary = std::make_unique<SystemFaults::OrdinaryUser>();
    }
    bool reachedLast = false;
    // Wraps beforeMove, recording whether last was ever about to move.
    const auto seeing = [&](const QByteArray &path) {
        reachedLast = reachedLast || path == last;
        if (beforeMove)
            beforeMove(path);
    };

    const Trash::TrashResult result = Trash::moveToTrash({ first, second, last }, identities, seeing);
    ordinary.reset();
    QVERIFY(!result.moved);
    QVERIFY(result.files.isEmpty());
    QCOMPARE(result.refusedFile, last);
    QVERIFY2(result.reason.contains(QFile::decodeName(last)), qPrintable(result.reason));
    // Those that went before came back, and nothing was left behind that could not.
    QCOMPARE(reachedLast, !checked);
    QVERIFY2(!result.details.contains(u"put back"_qs), qPrintable(result.details));
    QCOMPARE(Fixtures::readFile(first), QByteArray("a"));
    QCOMPARE(Fixtures::readFile(second), QByteArray("b"));
    QCOMPARE(FileSystem::entryIdentity(first), identities.at(0));
    QCOMPARE(FileSystem::entryIdentity(second), identities.at(1));
    // "gone" rows must leave no file at last; the folder row has no content to read; the others
    // hold "c", "c, edited" or "another c".
    if (fault.startsWith(u"gone"))
        QVERIFY(!FileSystem::entryExists(last));
    else if (fault != u"folder")
        QCOMPARE(Fixtures::readFile(last), lastContent);
    // Neither the moved files nor their info files remain in the trash.
    QCOMPARE(entriesOf(homeTrash() + "/files"), Paths());
    QCOMPARE(entriesOf(homeTrash() + "/info"), Paths());
}

void TestTrash::aTrashThatCannotTakeTheFileMovesNothing_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("read-only info folder") << u"read-only info"_qs;
    QTest::newRow("a data folder that cannot be made") << u"no data folder"_qs;
    QTest::newRow("info folder on a read-only file system") << u"read-only mount"_qs;
    QTest::newRow("full") << u"full"_qs;
    QTest::newRow("files folder on another file system") << u"files elsewhere"_qs;
    QTest::newRow("a file system without a trash") << u"no trash"_qs;
    QTest::newRow("a file system whose trash is not the user's") << u"foreign trash"_qs;
}

void TestTrash::aTrashThatCannotTakeTheFileMovesNothing()
{
    QFETCH(QString, fault);
    QByteArray photo = folder() + "/photos/a.jpg";
    QByteArray trash = homeTrash();
    QString reason;
    std::unique_ptr<SystemFaults::OrdinaryUser> ordinary;
    // Tolerates folders that already exist, so it can run over a trash partly made.
    const auto makeTrash = [](const QByteArray &trash) {
        for (const QByteArray &made : { trash, trash + "/files", trash + "/info" })
            QVERIFY(::mkdir(made.constData(), 0700) == 0 || errno == EEXIST);
    };
    QByteArray locked; // a folder made read-only for the move
    // The trash exists, but its info folder is made read-only just before the move.
    if (fault == u"read-only info") {
        QCOMPARE(::mkdir((folder() + "/data").constData(), 0700), 0);
        makeTrash(trash);
        locked = trash + "/info";
        reason = trashCannotBeWritten(trash);
    } else if (fault == u"no data folder") {
        QCOMPARE(::mkdir((folder() + "/locked").constData(), 0700), 0);
        qputenv("XDG_DATA_HOME", folder() + "/locked/data");
        trash = folder() + "/locked/data/Trash";
        locked = folder() + "/locked";
        reason = trashCannotBeWritten(trash);
    } else {
        // A 64 KiB file system holds both the photo and the trash, so its trash is the home trash
        // on the same file system.
        if (fault == u"full") {
            const QByteArray small = mount("small", 64 * 1024);
            if (small.isEmpty())
                QSKIP("no file system of the test's own can be mounted here (it needs root)");
            qputenv("XDG_DATA_HOME", small + "/data");
            trash = small + "/data/Trash";
            QCOMPARE(::mkdir((small + "/data").constData(), 0700), 0);
            makeTrash(trash);
            photo = small + "/a.jpg";
            reason = trashIsFull(trash);
        } else if (fault == u"read-only mount" || fault == u"files elsewhere") {
            QCOMPARE(::mkdir((folder() + "/data").constData(), 0700), 0);
            makeTrash(trash);
            const QByteArray folderMounted
                = mount(fault == u"files elsewhere" ? "data/Trash/files" : "data/Trash/info");
            if (folderMounted.isEmpty())
                QSKIP("no file system of the test's own can be mounted here (it needs root)");
            if (fault == u"read-only mount") {
                QCOMPARE(SystemFaults::makeReadOnly(folderMounted), QString());
                reason = trashCannotBeWritten(trash);
            } else {
                reason = trashElsewhere(trash + "/files", photo);
            }
        } else {
            // The remaining rows put the photo on a mount of its own, away from the home trash's
            // file system.
            const QByteArray top = mount("mnt");
            if (top.isEmpty())
                QSKIP("no file system of the test's own can be mounted here (it needs root)");
            photo = top + "/a.jpg";
            reason = noTrashFor(photo);
            if (fault == u"foreign trash") {
                QCOMPARE(::mkdir((top + "/elsewhere").constData(), 0700), 0);
                // .Trash-<uid> is a link to a folder, so it is not the user's own trash and must
                // not be used.
                QCOMPARE(::symlink("elsewhere", (top + "/.Trash-" + user()).constData()), 0);
            }
        }
    }
    write(photo, "a photo");
    const FileSystem::FileIdentity identity = *FileSystem::entryIdentity(photo);
    // Locked only after the photo is written and its identity taken, so the setup itself is not
    // blocked.
    if (!locked.isEmpty()) {
        // Permissions bind root too while it acts as an ordinary user.
        SystemFaults::openToEveryone(folder());
        QCOMPARE(::chmod(locked.constData(), 0555), 0);
        ordinary = std::make_unique<SystemFaults::OrdinaryUser>();
    }
    // Made read-only after the photo is written, so no .Trash-<uid> can be made on it.
    if (fault == u"no trash")
        QCOMPARE(SystemFaults::makeReadOnly(folder() + "/mnt"), QString());
    if (fault == u"full") {
        // The file system is filled to its last byte.
        QFile filler(QFile::decodeName(folder() + "/small/filler"));
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const QByteArray chunk(4096, 'x');
        // Writes 4096-byte chunks until a write comes up short or flushing fails; the filler is
        // closed at the end of this block but its bytes stay.
        while (filler.write(chunk) == chunk.size() && filler.flush()) { }
    }

    const Trash::TrashResult result = Trash::moveToTrash({ photo }, { identity });
    ordinary.reset();
    QVERIFY(!result.moved);
    QCOMPARE(result.reason, reason);
    QCOMPARE(result.refusedFile, photo);
    QCOMPARE(Fixtures::readFile(photo), QByteArray("a photo"));
    QCOMPARE(FileSystem::entryIdentity(photo), identity);
    // Folders that were never made read as empty, so these checks hold whether or not the trash
    // exists.
    QCOMPARE(entriesOf(trash + "/files"), Paths());
    QCOMPARE(entriesOf(trash + "/info"), Paths());
    // Nothing may have been written through the link either.
    if (fault == u"foreign trash")
        QCOMPARE(entriesOf(folder() + "/mnt/elsewhere"), Paths());
}

void TestTrash::aRefusedRestoreLeavesAllInTheTrash_data()
{
    QTest::addColumn<QString>("fault"); // of the second of two files
    QTest::addColumn<QString>("reason"); // %1: its old name
    // The reasons a refused restore reports, by cause.
    const QString taken = u"The name \"%1\" is taken, so nothing was brought back from the trash."_qs;
    const QString gone = u"\"%1\" is no longer in the trash, so nothing was brought back."_qs;
    QTest::newRow("its name is taken") << u"taken"_qs << taken;
    QTest::newRow("its name is taken just before it moves") << u"taken at once"_qs << taken;
    QTest::newRow("emptied from the trash") << u"emptied"_qs << gone;
    QTest::newRow("restored by the desktop") << u"restored"_qs << gone;
    QTest::newRow("another file under its trashed name") << u"another"_qs << gone;
    QTest::newRow("another file under its trashed name just before it moves")
        << u"another at once"_qs << gone;
    // The second file's folder is removed, so it has nowhere to go back to.
    QTest::newRow("its folder is gone")
        << u"no folder"_qs
        << u"\"%1\" could not be brought back from the trash, so nothing was brought back."_qs;
}

void TestTrash::aRefusedRestoreLeavesAllInTheTrash()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    QCOMPARE(::mkdir((folder() + "/photos/sub").constData(), 0700), 0);
    const QByteArray first = write(folder() + "/photos/a.jpg", "a");
    const QByteArray second = write(folder() + "/photos/sub/b.jpg", "b");
    // Both are trashed first; files holds them in the order given.
    const Trash::TrashResult trashed = Trash::moveToTrash({ first, second });
    QVERIFY2(trashed.moved, qPrintable(trashed.reason));
    const Trash::TrashedFile &one = trashed.files.at(0);
    const Trash::TrashedFile &two = trashed.files.at(1);

    Trash::BeforeMove beforeMove;
    if (fault == u"taken") {
        // Something else now stands at the second file's old name.
        write(second, "someone else's");
    } else if (fault == u"taken at once") {
        beforeMove = [&](const QByteArray &path) {
            if (path == second)
                write(second, "someone else's");
        };
    } else if (fault == u"emptied") {
        QCOMPARE(::unlink(two.trashedPath.constData()), 0);
        QCOMPARE(::unlink(two.infoPath.constData()), 0);
    } else if (fault == u"restored") {
        // As a desktop restore would: the file goes back to its old name and the info file is
        // removed.
        QCOMPARE(::rename(two.trashedPath.constData(), second.constData()), 0);
        QCOMPARE(::unlink(two.infoPath.constData()), 0);
    } else if (fault == u"another") {
        // The trashed name now holds a different file, so the entry no longer matches what was
        // trashed.
        QCOMPARE(::unlink(two.trashedPath.constData()), 0);
        write(two.trashedPath, "another b");
    } else if (fault == u"another at once") {
        beforeMove = [&](const QByteArray &path) {
            // The swap happens inside restore, just before the second is to move.
            if (path == second && ::unlink(two.trashedPath.constData()) == 0)
                write(two.trashedPath, "another b");
        };
    } else if (fault == u"no folder") {
        QCOMPARE(::rmdir((folder() + "/photos/sub").constData()), 0);
    }
    // Taken after the faults, so info files removed by them are already accounted for.
    const Paths infosBefore = entriesOf(homeTrash() + "/info");
    // What stands at the second's old name when it is to come back.
    const QByteArray atSecond = fault.startsWith(u"taken") ? QByteArray("someone else's") : QByteArray();

    const Trash::TrashResult result = Trash::restore(trashed.files, beforeMove);
    QVERIFY(!result.moved);
    // The reason names the second file's old path.
    QCOMPARE(result.reason, reason.arg(QFile::decodeName(second)));
    QCOMPARE(result.refusedFile, second);
    QVERIFY2(!result.details.contains(u"back from the trash"_qs), qPrintable(result.details));
    // The first is still in the trash with its info file, for the desktop or a later undo.
    QVERIFY(!FileSystem::entryExists(first));
    // The first keeps its trashed name and identity, whether or not it was moved out and back.
    QCOMPARE(FileSystem::entryIdentity(one.trashedPath), one.identity);
    QVERIFY(FileSystem::entryExists(one.infoPath));
    // Every info file, the first's included, is where it was before restore.
    QCOMPARE(entriesOf(homeTrash() + "/info"), infosBefore);
    // Nothing was replaced.
    QCOMPARE(Fixtures::readFile(second), fault == u"restored" ? QByteArray("b") : atSecond);
    // When the name is taken or the folder gone, the trashed copy of the second stays untouched.
    if (fault.startsWith(u"taken") || fault == u"no folder")
        QCOMPARE(Fixtures::readFile(two.trashedPath), QByteArray("b"));
    // The file swapped in during the restore is left as it is.
    if (fault == u"another at once")
        QCOMPARE(Fixtures::readFile(two.trashedPath), QByteArray("another b"));
}

void TestTrash::restoredFilesGoToTheTrashAgain()
{
    const QByteArray first = write(folder() + "/photos/a.jpg", "a");
    const QByteArray second = write(folder() + "/photos/b.jpg", "b");
    // Taken before the first move; restore brings back the same files, so these still identify
    // them for the redo.
    const QList<FileSystem::FileIdentity> identities
        = { *FileSystem::entryIdentity(first), *FileSystem::entryIdentity(second) };
    const Trash::TrashResult trashed = Trash::moveToTrash({ first, second }, identities);
    QVERIFY(trashed.moved);
    QVERIFY(Trash::restore(trashed.files).moved);

    // A redo: the same files, known by the identities they had.
    const Trash::TrashResult again = Trash::moveToTrash({ first, second }, identities);
    QVERIFY2(again.moved, qPrintable(again.reason));
    QCOMPARE(again.files.size(), 2);
    QCOMPARE(again.files.at(0).identity, identities.at(0));
    QCOMPARE(again.files.at(1).identity, identities.at(1));
    QVERIFY(!FileSystem::entryExists(first));
    QVERIFY(!FileSystem::entryExists(second));
    // The names freed by the restore are used again, without a number added.
    QCOMPARE(entriesOf(homeTrash() + "/files"), Paths({ "a.jpg", "b.jpg" }));
    QCOMPARE(entriesOf(homeTrash() + "/info"), Paths({ "a.jpg.trashinfo", "b.jpg.trashinfo" }));
    QVERIFY(Trash::restore(again.files).moved);
    QCOMPARE(Fixtures::readFile(first), QByteArray("a"));
    QCOMPARE(Fixtures::readFile(second), QByteArray("b"));
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestTrash)
#include "tst_trash.moc"
