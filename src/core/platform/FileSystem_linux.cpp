#include "FileStatus_linux.h"

#include <dirent.h>
#include <sys/stat.h>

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
