#include "TrashPlace.h"

#include "FileStatus_linux.h"

#include <QCoreApplication>
#include <QFile>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <optional>

namespace Trash {

namespace {

// The texts the user reads, for translation.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(Trash)
};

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

QByteArray parentOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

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

} // namespace

QString shown(const QByteArray &path)
{
    return QFile::decodeName(path);
}

QByteArray nameOf(const QByteArray &path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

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
    plan.identity = FileSystem::identityOf(*entry);
    if (expected && *expected != plan.identity) {
        const std::optional<struct stat> target
            = S_ISLNK(entry->st_mode) ? followedStatus(absolute) : std::nullopt;
        if (!target || FileSystem::identityOf(*target) != *expected)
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

} // namespace Trash
