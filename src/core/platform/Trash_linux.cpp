#include "Trash.h"

#include <QCoreApplication>
#include <QFile>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <optional>

namespace Trash {

namespace {

// The texts the user reads, for translation.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(Trash)
};

// Past this many names taken in one trash ("photo 2.jpg", "photo 3.jpg", ...) something else is wrong.
constexpr int MaximumTrashNames = 100000;

const QByteArray InfoEnding = ".trashinfo";

QString shown(const QByteArray &path)
{
    return QFile::decodeName(path);
}

QString systemWords(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString wordsAbout(const QByteArray &path, int error)
{
    return u"\"%1\": %2"_qs.arg(shown(path), systemWords(error));
}

std::optional<struct stat> entryStatus(const QByteArray &path)
{
    struct stat info
    {
    };
    if (path.contains('\0') || ::lstat(path.constData(), &info) != 0)
        return std::nullopt;
    return info;
}

std::optional<struct stat> followedStatus(const QByteArray &path)
{
    struct stat info
    {
    };
    if (path.contains('\0') || ::stat(path.constData(), &info) != 0)
        return std::nullopt;
    return info;
}

FileSystem::FileIdentity identityOf(const struct stat &info)
{
    return { quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
             qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec };
}

QByteArray parentOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

QByteArray nameOf(const QByteArray &path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

/// Where a refusal leaves the caller: the text to show and the system's words; empty when all went well.
struct Refusal
{
    QString reason;
    QString details;
    bool refused() const { return !reason.isEmpty(); }
};

// A trash: its own folder, and the two inside it that hold the files and their info files.
struct Place
{
    QByteArray folder;
    QByteArray files;
    QByteArray info;
};

// One file of a group, checked and ready to go.
struct Plan
{
    QByteArray path; // as given
    QByteArray original; // absolute, its folder's links resolved: what the info file says
    FileSystem::FileIdentity identity;
    Place place;
};

QByteArray homeFolder()
{
    const QByteArray home = qgetenv("HOME");
    if (home.startsWith('/'))
        return home;
    struct passwd entry
    {
    };
    struct passwd *found = nullptr;
    char buffer[4096];
    if (::getpwuid_r(::geteuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir)
        return QByteArray(found->pw_dir);
    return {};
}

// The home trash, read anew each time: the environment may change while the program runs, and tests
// point it into a folder of their own.
QByteArray homeTrashFolder()
{
    QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    // A relative data folder is no data folder at all.
    if (!dataHome.startsWith('/')) {
        const QByteArray home = homeFolder();
        if (home.isEmpty())
            return {};
        dataHome = home + "/.local/share";
    }
    while (dataHome.size() > 1 && dataHome.endsWith('/'))
        dataHome.chop(1);
    return dataHome + "/Trash";
}

// The device of the path, or of the nearest folder above it that there is.
std::optional<dev_t> deviceOfNearest(QByteArray path)
{
    for (;;) {
        if (const std::optional<struct stat> info = followedStatus(path))
            return info->st_dev;
        if (path == "/" || path.isEmpty())
            return std::nullopt;
        path = parentOf(path);
    }
}

// Makes the folder and those above it that are missing, private to the user. 0 or the system's error.
int makeFolders(const QByteArray &folder)
{
    if (followedStatus(folder))
        return 0;
    const QByteArray parent = parentOf(folder);
    if (parent != folder) {
        if (const int error = makeFolders(parent))
            return error;
    }
    if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
        return errno;
    return 0;
}

// A folder of a trash on a shared file system must be the user's own and no link, so that nobody else can
// lead the user's files somewhere else.
bool isOwnFolder(const QByteArray &path)
{
    const std::optional<struct stat> info = entryStatus(path);
    return info && S_ISDIR(info->st_mode) && info->st_uid == ::geteuid();
}

// The files and info folders of a trash, made when missing. 0 or the system's error.
int readyInside(Place &place)
{
    place.files = place.folder + "/files";
    place.info = place.folder + "/info";
    for (const QByteArray &folder : { place.files, place.info }) {
        if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
            return errno;
        const std::optional<struct stat> info = followedStatus(folder);
        if (!info)
            return errno;
        if (!S_ISDIR(info->st_mode))
            return ENOTDIR;
    }
    return 0;
}

// The trash at the top of the file's own file system: the administrator's shared ".Trash" when it is a
// real folder with the sticky bit (so that users cannot remove each other's trash), else ".Trash-<uid>".
Refusal topTrash(const Plan &plan, dev_t device, Place &place)
{
    QByteArray top = parentOf(plan.original);
    while (top != "/") {
        const QByteArray parent = parentOf(top);
        const std::optional<struct stat> info = followedStatus(parent);
        if (!info || info->st_dev != device)
            break;
        top = parent;
    }
    const QByteArray base = top == "/" ? QByteArray() : top;
    const QByteArray user = QByteArray::number(::geteuid());

    const QByteArray shared = base + "/.Trash";
    const std::optional<struct stat> sharedInfo = entryStatus(shared);
    if (sharedInfo && S_ISDIR(sharedInfo->st_mode) && (sharedInfo->st_mode & S_ISVTX)) {
        place.folder = shared + '/' + user;
        ::mkdir(place.folder.constData(), 0700);
        if (isOwnFolder(place.folder) && readyInside(place) == 0)
            return {};
    }

    place.folder = base + "/.Trash-" + user;
    int error = ::mkdir(place.folder.constData(), 0700) == 0 || errno == EEXIST ? 0 : errno;
    if (error == 0 && !isOwnFolder(place.folder))
        error = EPERM;
    if (error == 0)
        error = readyInside(place);
    if (error == 0)
        return {};
    return { Text::tr("\"%1\" is on a file system without a trash you can use, so nothing was moved to the "
                      "trash.")
                 .arg(shown(plan.path)),
             wordsAbout(place.folder, error) };
}

// Why the trash refused the file, with the system's words about the folder or file that it refused.
Refusal trashRefusal(const Plan &plan, const QByteArray &refused, int error)
{
    const QString folder = shown(plan.place.folder);
    const QString details = wordsAbout(refused, error);
    if (error == ENOSPC || error == EDQUOT)
        return { Text::tr("The trash \"%1\" is full, so nothing was moved to the trash.").arg(folder),
                 details };
    if (error == EACCES || error == EPERM || error == EROFS)
        return {
            Text::tr("The trash \"%1\" cannot be written, so nothing was moved to the trash.").arg(folder),
            details
        };
    return { Text::tr("\"%1\" could not be moved to the trash, so nothing was moved.").arg(shown(plan.path)),
             details };
}

Refusal changedRefusal(const QByteArray &path)
{
    return { Text::tr("\"%1\" has changed since it was shown, so nothing was moved to the trash.")
                 .arg(shown(path)),
             {} };
}

// Checks a file and finds its trash, making the trash's folders when they are missing.
Refusal prepare(const QByteArray &path, const FileSystem::FileIdentity *expected, Plan &plan)
{
    plan.path = path;
    QByteArray absolute = path;
    if (!absolute.startsWith('/')) {
        char *folder = ::getcwd(nullptr, 0);
        absolute = QByteArray(folder ? folder : "") + '/' + path;
        std::free(folder);
    }
    const std::optional<struct stat> entry = entryStatus(absolute);
    char *folder = entry ? ::realpath(parentOf(absolute).constData(), nullptr) : nullptr;
    if (!entry || !folder) {
        std::free(folder);
        return { Text::tr("\"%1\" is no longer there, so nothing was moved to the trash.").arg(shown(path)),
                 {} };
    }
    plan.original = (QByteArray(folder) == "/" ? QByteArray() : QByteArray(folder)) + '/' + nameOf(absolute);
    std::free(folder);
    if (S_ISDIR(entry->st_mode))
        return { Text::tr("\"%1\" is a folder, so nothing was moved to the trash.").arg(shown(path)), {} };
    plan.identity = identityOf(*entry);
    if (expected && *expected != plan.identity) {
        const std::optional<struct stat> target
            = S_ISLNK(entry->st_mode) ? followedStatus(absolute) : std::nullopt;
        if (!target || identityOf(*target) != *expected)
            return changedRefusal(path);
    }

    const QByteArray home = homeTrashFolder();
    const std::optional<dev_t> homeDevice = home.isEmpty() ? std::nullopt : deviceOfNearest(home);
    if (homeDevice == entry->st_dev) {
        plan.place.folder = home;
        int error = makeFolders(home);
        if (error == 0)
            error = readyInside(plan.place);
        if (error != 0)
            return trashRefusal(plan, home, error);
    } else if (const Refusal refused = topTrash(plan, entry->st_dev, plan.place); refused.refused()) {
        return refused;
    }
    // A rename cannot cross file systems, and a copy is never made instead.
    const std::optional<struct stat> files = followedStatus(plan.place.files);
    if (!files || files->st_dev != entry->st_dev)
        return { Text::tr(
                     "The trash \"%1\" is on another file system than \"%2\", so nothing was moved to the "
                     "trash.")
                     .arg(shown(plan.place.files), shown(path)),
                 {} };
    return {};
}

QByteArray deletionDate()
{
    const std::time_t now = std::time(nullptr);
    struct tm local
    {
    };
    char text[32] = {};
    if (!::localtime_r(&now, &local) || std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local) == 0)
        return {};
    return QByteArray(text);
}

// The name in the trash: the file's own, then "name 2.ext", "name 3.ext", ...; cut short where its info
// file's name would be longer than the file system allows.
QByteArray nameInTrash(const QByteArray &name, int counter)
{
    const qsizetype dot = name.lastIndexOf('.');
    QByteArray base = dot > 0 ? name.left(dot) : name;
    const QByteArray extension = dot > 0 ? name.mid(dot) : QByteArray();
    const QByteArray number = counter > 1 ? ' ' + QByteArray::number(counter) : QByteArray();
    const qsizetype room = NAME_MAX - InfoEnding.size() - number.size() - extension.size();
    if (base.size() > room) {
        base.truncate(std::max<qsizetype>(room, 1));
        // Not in the middle of a UTF-8 character: one whose lead byte promises more bytes than are left goes.
        qsizetype start = base.size() - 1;
        while (start > 0 && (uchar(base.at(start)) & 0xC0) == 0x80)
            --start;
        const uchar lead = uchar(base.at(start));
        const qsizetype length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (start > 0 && start + length > base.size())
            base.truncate(start);
    }
    QByteArray trashName = base + number + extension;
    if (trashName.size() + InfoEnding.size() > NAME_MAX)
        trashName = trashName.right(NAME_MAX - InfoEnding.size());
    return trashName;
}

// 0 or the system's error; the handle is closed either way.
int writeAndClose(int handle, const QByteArray &bytes)
{
    const char *at = bytes.constData();
    qsizetype left = bytes.size();
    int error = 0;
    while (left > 0) {
        const ssize_t written = ::write(handle, at, std::size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            error = written < 0 ? errno : ENOSPC;
            break;
        }
        at += written;
        left -= written;
    }
    if (::close(handle) != 0 && error == 0)
        error = errno;
    return error;
}

// The info file goes first, made only if it is not there: its name is then this file's in the trash.
Refusal trashOne(const Plan &plan, TrashedFile &trashed)
{
    const QByteArray info = "[Trash Info]\nPath=" + plan.original.toPercentEncoding("/")
        + "\nDeletionDate=" + deletionDate() + '\n';
    const QByteArray name = nameOf(plan.original);
    for (int counter = 1; counter <= MaximumTrashNames; ++counter) {
        const QByteArray trashName = nameInTrash(name, counter);
        const QByteArray infoPath = plan.place.info + '/' + trashName + InfoEnding;
        const int handle
            = ::open(infoPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (handle < 0 && errno == EEXIST)
            continue;
        if (handle < 0)
            return trashRefusal(plan, infoPath, errno);
        if (const int error = writeAndClose(handle, info)) {
            ::unlink(infoPath.constData());
            return trashRefusal(plan, infoPath, error);
        }
        const QByteArray trashedPath = plan.place.files + '/' + trashName;
        const FileSystem::RenameAttempt attempt = FileSystem::renameWithoutReplacing(plan.path, trashedPath);
        if (!attempt.renamed) {
            ::unlink(infoPath.constData());
            // A file left in the trash without its info file holds the name.
            if (attempt.nameTaken)
                continue;
            return { Text::tr("\"%1\" could not be moved to the trash, so nothing was moved.")
                         .arg(shown(plan.path)),
                     attempt.reason };
        }
        // Another file put under the name since it was checked goes back where it was.
        if (FileSystem::entryIdentity(trashedPath) != plan.identity) {
            if (FileSystem::renameWithoutReplacing(trashedPath, plan.path).renamed)
                ::unlink(infoPath.constData());
            return changedRefusal(plan.path);
        }
        trashed = { plan.path, trashedPath, infoPath, plan.identity };
        return {};
    }
    return { Text::tr("\"%1\" could not be moved to the trash, so nothing was moved.").arg(shown(plan.path)),
             Text::tr("No free name is left in the trash.") };
}

TrashResult refusal(const QByteArray &file, const Refusal &refused)
{
    return { false, {}, refused.reason, refused.details, file };
}

} // namespace

TrashResult moveToTrash(const QList<QByteArray> &files, const QList<FileSystem::FileIdentity> &expected,
                        const BeforeMove &beforeMove)
{
    Q_ASSERT(expected.isEmpty() || expected.size() == files.size());
    // Every file is checked, and its trash found, before any moves.
    QList<Plan> plans(files.size());
    for (qsizetype file = 0; file < files.size(); ++file) {
        const FileSystem::FileIdentity *identity = file < expected.size() ? &expected.at(file) : nullptr;
        if (const Refusal refused = prepare(files.at(file), identity, plans[file]); refused.refused())
            return refusal(files.at(file), refused);
    }
    QList<TrashedFile> trashed;
    for (const Plan &plan : std::as_const(plans)) {
        if (beforeMove)
            beforeMove(plan.path);
        TrashedFile done;
        Refusal refused = trashOne(plan, done);
        if (!refused.refused()) {
            trashed.append(done);
            continue;
        }
        // Whatever went before comes back, last first. Their names were theirs a moment ago; one that cannot
        // come back stays in the trash with its info file, where the desktop can restore it, and is said.
        for (qsizetype back = trashed.size() - 1; back >= 0; --back) {
            const TrashedFile &file = trashed.at(back);
            if (FileSystem::renameWithoutReplacing(file.trashedPath, file.originalPath).renamed) {
                ::unlink(file.infoPath.constData());
            } else {
                refused.details += u'\n'
                    + Text::tr("\"%1\" could not be put back and is in the trash as \"%2\".")
                          .arg(shown(file.originalPath), shown(file.trashedPath));
            }
        }
        return refusal(plan.path, refused);
    }
    return { true, trashed, {}, {}, {} };
}

TrashResult restore(const QList<TrashedFile> &files, const BeforeMove &beforeMove)
{
    const auto taken = [](const QByteArray &path) {
        return Refusal { Text::tr("The name \"%1\" is taken, so nothing was brought back from the trash.")
                             .arg(shown(path)),
                         {} };
    };
    const auto gone = [](const QByteArray &path) {
        return Refusal {
            Text::tr("\"%1\" is no longer in the trash, so nothing was brought back.").arg(shown(path)), {}
        };
    };
    // Every file is checked before any moves: emptied from the trash or restored by the desktop meanwhile,
    // its trashed name is gone or holds another file.
    for (const TrashedFile &file : files) {
        if (FileSystem::entryIdentity(file.trashedPath) != file.identity)
            return refusal(file.originalPath, gone(file.originalPath));
        if (FileSystem::entryExists(file.originalPath))
            return refusal(file.originalPath, taken(file.originalPath));
    }
    for (qsizetype done = 0; done < files.size(); ++done) {
        const TrashedFile &file = files.at(done);
        if (beforeMove)
            beforeMove(file.originalPath);
        const FileSystem::RenameAttempt attempt
            = FileSystem::renameWithoutReplacing(file.trashedPath, file.originalPath);
        Refusal refused;
        if (!attempt.renamed) {
            refused = attempt.nameTaken
                ? taken(file.originalPath)
                : Refusal { Text::tr(
                                "\"%1\" could not be brought back from the trash, so nothing was brought "
                                "back.")
                                .arg(shown(file.originalPath)),
                            attempt.reason };
        } else if (FileSystem::entryIdentity(file.originalPath) != file.identity) {
            // Another file put under the trashed name since it was checked goes back into the trash.
            FileSystem::renameWithoutReplacing(file.originalPath, file.trashedPath);
            refused = gone(file.originalPath);
        } else {
            continue;
        }
        // Those already back return to the trash, last first; their info files are still there.
        for (qsizetype back = done - 1; back >= 0; --back) {
            const TrashedFile &earlier = files.at(back);
            if (!FileSystem::renameWithoutReplacing(earlier.originalPath, earlier.trashedPath).renamed) {
                ::unlink(earlier.infoPath.constData());
                refused.details += u'\n'
                    + Text::tr("\"%1\" is back from the trash and could not return to it.")
                          .arg(shown(earlier.originalPath));
            }
        }
        return refusal(file.originalPath, refused);
    }
    // The files are back: an info file that cannot be removed only leaves the desktop an entry to clear.
    for (const TrashedFile &file : files)
        ::unlink(file.infoPath.constData());
    return { true, files, {}, {}, {} };
}

} // namespace Trash
