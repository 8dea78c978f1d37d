#include "FileSystem.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <algorithm>

namespace FileSystem {

namespace {

qint64 modifiedNanoseconds(const struct stat &info)
{
    return qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

RenameAttempt refusal(int error)
{
    return { false, error == EEXIST, QString::fromLocal8Bit(std::strerror(error)) };
}

bool noReplaceFlagRefused(int error)
{
    return error == EINVAL || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP;
}

// Where neither the no-replace rename nor hard links exist (some network and FUSE file systems), the
// name is checked just before a plain rename: the only way left to rename there at all.
RenameAttempt renameAfterCheck(const QByteArray &from, const QByteArray &to)
{
    if (entryExists(to))
        return refusal(EEXIST);
    if (::rename(from.constData(), to.constData()) != 0)
        return refusal(errno);
    return { true, false, {} };
}

} // namespace

RenameAttempt renameByLinking(const QByteArray &from, const QByteArray &to)
{
    if (::link(from.constData(), to.constData()) != 0) {
        const int error = errno;
        if (error == EPERM || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP || error == EMLINK)
            return renameAfterCheck(from, to);
        return refusal(error);
    }
    if (::unlink(from.constData()) != 0) {
        const int error = errno;
        ::unlink(to.constData()); // the photo keeps its old name, as if nothing had happened
        return refusal(error);
    }
    return { true, false, {} };
}

RenameAttempt renameWithoutReplacing(const QByteArray &from, const QByteArray &to)
{
    if (from.contains('\0') || to.contains('\0'))
        return refusal(EINVAL);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return { true, false, {} };
    const int error = errno;
    if (noReplaceFlagRefused(error))
        return renameByLinking(from, to);
    return refusal(error);
}

QByteArray nameInSystemEncoding(const QByteArray &name)
{
    const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return uchar(c) < 0x80; });
    if (ascii)
        return name;
    QByteArray locale;
    for (const char *variable : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        locale = qgetenv(variable);
        if (!locale.isEmpty())
            break;
    }
    const qsizetype dot = locale.indexOf('.');
    if (dot < 0)
        return name;
    const QByteArray encoding = locale.mid(dot + 1);
    if (encoding.compare("UTF-8", Qt::CaseInsensitive) == 0
        || encoding.compare("UTF8", Qt::CaseInsensitive) == 0)
        return name;

    // iconv knows the encoding without its modifier ("ISO-8859-15@euro").
    const qsizetype modifier = encoding.indexOf('@');
    const QByteArray charset = modifier < 0 ? encoding : encoding.left(modifier);
    const iconv_t converter = ::iconv_open(charset.constData(), "UTF-8");
    if (converter == iconv_t(-1))
        return name;
    QByteArray converted(name.size() * 4 + 4, Qt::Uninitialized);
    char *in = const_cast<char *>(name.constData());
    std::size_t inLeft = std::size_t(name.size());
    char *out = converted.data();
    std::size_t outLeft = std::size_t(converted.size());
    const bool ok = ::iconv(converter, &in, &inLeft, &out, &outLeft) != std::size_t(-1)
        && ::iconv(converter, nullptr, nullptr, &out, &outLeft) != std::size_t(-1);
    ::iconv_close(converter);
    if (!ok)
        return name;
    converted.truncate(converted.size() - qsizetype(outLeft));
    return converted;
}

ReadOnlyFile::ReadOnlyFile(const QByteArray &path)
{
    // A NUL would end the path early and name another file.
    if (path.contains('\0'))
        return;
    int handle = -1;
    do {
        // Not blocking, so that a named pipe given a picture's name cannot hang the caller; it stays so for
        // reading, so that a file that streams without end (the kernel's message log) cannot either.
        handle = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    } while (handle < 0 && errno == EINTR);
    if (handle < 0)
        return;
    struct stat info
    {
    };
    if (::fstat(handle, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(handle);
        return;
    }
    m_handle = handle;
    m_identity
        = { quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size), modifiedNanoseconds(info) };
    m_allocatedBytes = qint64(info.st_blocks) * 512;
}

ReadOnlyFile::~ReadOnlyFile()
{
    if (m_handle >= 0)
        ::close(m_handle);
}

qint64 ReadOnlyFile::read(qint64 offset, char *data, qint64 size) const
{
    if (m_handle < 0 || offset < 0)
        return -1;
    qint64 done = 0;
    while (done < size) {
        const ssize_t step = ::pread(m_handle, data + done, size_t(size - done), off_t(offset + done));
        if (step < 0 && errno == EINTR)
            continue;
        if (step < 0)
            return done > 0 ? done : -1;
        if (step == 0)
            break;
        done += step;
    }
    return done;
}

qint64 ReadOnlyFile::currentSize() const
{
    struct stat info
    {
    };
    return m_handle >= 0 && ::fstat(m_handle, &info) == 0 ? qint64(info.st_size) : -1;
}

struct ReplacementFile::Private
{
    QByteArray target;
    QByteArray temporary;
    int handle = -1; // open until committed
};

ReplacementFile::ReplacementFile(const QByteArray &path)
    : d(std::make_unique<Private>())
{
    if (path.isEmpty() || path.contains('\0'))
        return;
    // A link is followed, so that the file it names gets the new content and the link stays.
    d->target = path;
    struct stat info
    {
    };
    if (::lstat(path.constData(), &info) == 0 && S_ISLNK(info.st_mode)) {
        if (char *resolved = ::realpath(path.constData(), nullptr)) {
            d->target = resolved;
            std::free(resolved);
        }
    }
    mode_t mode = 0666;
    if (::stat(d->target.constData(), &info) == 0) {
        if (!S_ISREG(info.st_mode) || ::access(d->target.constData(), W_OK) != 0)
            return;
        mode = info.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }
    d->temporary = d->target + ".XXXXXX";
    d->handle = ::mkstemp(d->temporary.data());
    if (d->handle >= 0)
        ::fchmod(d->handle, mode);
}

ReplacementFile::~ReplacementFile()
{
    if (d->handle >= 0) {
        ::close(d->handle);
        ::unlink(d->temporary.constData());
    }
}

bool ReplacementFile::isOpen() const
{
    return d->handle >= 0;
}

bool ReplacementFile::write(const QByteArray &bytes)
{
    const char *at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0 && d->handle >= 0) {
        const ssize_t written = ::write(d->handle, at, std::size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        at += written;
        left -= written;
    }
    return left == 0;
}

bool ReplacementFile::commit()
{
    if (d->handle < 0 || ::fsync(d->handle) != 0)
        return false;
    const int handle = d->handle;
    d->handle = -1;
    if (::close(handle) != 0 || ::rename(d->temporary.constData(), d->target.constData()) != 0) {
        ::unlink(d->temporary.constData());
        return false;
    }
    return true;
}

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
    return FileIdentity { quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
                          modifiedNanoseconds(info) };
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

QByteArray programFolder()
{
    QByteArray path(4096, Qt::Uninitialized);
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), size_t(path.size()));
    if (length <= 0 || length >= path.size())
        return {};
    path.truncate(length);
    return path.left(path.lastIndexOf('/'));
}

} // namespace FileSystem
