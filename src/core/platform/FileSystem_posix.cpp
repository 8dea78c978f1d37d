#include "FileSystem.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace FileSystem {

namespace {

qint64 modifiedNanoseconds(const struct stat &info)
{
#ifdef __APPLE__
    return qint64(info.st_mtimespec.tv_sec) * 1000000000 + info.st_mtimespec.tv_nsec;
#else
    return qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
#endif
}

} // namespace

ReadOnlyFile::ReadOnlyFile(const QByteArray &path)
{
    // A NUL would end the path early and name another file.
    if (path.contains('\0'))
        return;
    int handle = -1;
    do {
        // Not blocking, so that a named pipe given a picture's name cannot hang the caller.
        handle = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    } while (handle < 0 && errno == EINTR);
    if (handle < 0)
        return;
    struct stat info {};
    if (::fstat(handle, &info) != 0 || !S_ISREG(info.st_mode)
        || ::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(handle);
        return;
    }
    m_handle = handle;
    m_identity = { quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size), modifiedNanoseconds(info) };
}

ReadOnlyFile::~ReadOnlyFile()
{
    if (m_handle >= 0)
        ::close(m_handle);
}

bool entryExists(const QByteArray &path)
{
    struct stat info {};
    return !path.contains('\0') && ::lstat(path.constData(), &info) == 0;
}

QByteArray pathFromText(const QString &path)
{
    const QByteArray encoded = QFile::encodeName(path);
    if (!path.contains(QChar::ReplacementCharacter) || entryExists(encoded))
        return encoded;
    // Rebuild the path one name at a time, matching each damaged name against its folder's entries.
    const QStringList names = path.split(u'/');
    QByteArray rebuilt = QFile::encodeName(names.first());
    for (qsizetype i = 1; i < names.size(); ++i) {
        const QString &name = names.at(i);
        QByteArray found = QFile::encodeName(name);
        if (name.contains(QChar::ReplacementCharacter)) {
            if (DIR *folder = ::opendir(rebuilt.isEmpty() ? "/" : rebuilt.constData())) {
                while (const dirent *entry = ::readdir(folder)) {
                    if (QFile::decodeName(entry->d_name) == name) {
                        found = entry->d_name;
                        break;
                    }
                }
                ::closedir(folder);
            }
        }
        rebuilt += '/' + found;
    }
    return rebuilt;
}

QByteArray pathFromFileUrl(const QUrl &url)
{
    // The URL carries the name's bytes percent-encoded; decoding them as text would damage a name that is
    // not valid UTF-8.
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
}

} // namespace FileSystem
