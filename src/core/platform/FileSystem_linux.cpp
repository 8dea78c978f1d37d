#include "FileStatus_linux.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

// What stands at a path: whether there is an entry, its identity, its kind, the files of a folder.
namespace FileSystem {

bool entryExists(const QByteArray &path)
{
    struct stat info
    {
    };
    return !path.contains('\0') && ::lstat(path.constData(), &info) == 0;
}

std::optional<FileIdentity> entryIdentity(const QByteArray &path)
{
    struct stat info
    {
    };
    if (path.contains('\0') || ::lstat(path.constData(), &info) != 0)
        return std::nullopt;
    return identityOf(info);
}

QList<std::optional<FileIdentity>> entryIdentities(const QList<QByteArray> &paths)
{
    // A lookup from the folder's handle walks one name instead of the whole path: a list file of a million
    // paths spends most of its load here.
    QList<std::optional<FileIdentity>> identities(paths.size());
    QByteArray folderPath;
    int folder = -1;
    bool folderMissing = false;
    const auto closeFolder = [&] {
        if (folder >= 0)
            ::close(folder);
        folder = -1;
    };
    for (qsizetype at = 0; at < paths.size(); ++at) {
        const QByteArray &path = paths.at(at);
        const char *const bytes = path.constData();
        const auto *const slash = static_cast<const char *>(memrchr(bytes, '/', size_t(path.size())));
        const qsizetype separator = slash ? slash - bytes : -1;
        // Whatever a lookup by name could answer otherwise (a name with a slash at its end, one with no
        // folder before it, a NUL) is looked up whole.
        if (separator < 0 || separator == path.size() - 1 || std::memchr(bytes, '\0', size_t(path.size()))) {
            identities[at] = entryIdentity(path);
            continue;
        }
        const QByteArrayView parent = separator == 0 ? QByteArrayView("/") : QByteArrayView(bytes, separator);
        if (folderPath.isNull() || parent.size() != folderPath.size()
            || std::memcmp(parent.data(), folderPath.constData(), size_t(parent.size())) != 0) {
            closeFolder();
            folderPath = parent.toByteArray();
            folder = ::open(folderPath.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            // Missing on the way, or not a folder: no path through it names anything. Any other refusal is
            // left to the whole path's own lookup.
            folderMissing = folder < 0 && (errno == ENOENT || errno == ENOTDIR);
        }
        if (folderMissing)
            continue;
        if (folder < 0) {
            identities[at] = entryIdentity(path);
            continue;
        }
        struct stat info
        {
        };
        if (::fstatat(folder, path.constData() + separator + 1, &info, AT_SYMLINK_NOFOLLOW) == 0)
            identities[at] = identityOf(info);
    }
    closeFolder();
    return identities;
}

EntryKind entryKind(const QByteArray &path)
{
    struct stat info
    {
    };
    if (path.contains('\0') || ::stat(path.constData(), &info) != 0)
        return entryExists(path) ? EntryKind::Other : EntryKind::None; // a dangling link is no file
    return S_ISREG(info.st_mode) ? EntryKind::File
        : S_ISDIR(info.st_mode)  ? EntryKind::Folder
                                 : EntryKind::Other;
}

bool isPlainFolder(const QByteArray &path)
{
    struct stat info
    {
    };
    return !path.contains('\0') && ::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

QList<QByteArray> filesInFolder(const QByteArray &folder)
{
    QList<QByteArray> names;
    if (folder.contains('\0'))
        return names;
    DIR *entries = ::opendir(folder.constData());
    if (!entries)
        return names;
    while (const dirent *entry = ::readdir(entries)) {
        struct stat info
        {
        };
        if (::fstatat(::dirfd(entries), entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode))
            names.append(QByteArray(entry->d_name));
    }
    ::closedir(entries);
    return names;
}

} // namespace FileSystem
