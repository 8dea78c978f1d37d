/*
 * Writes new content to a temporary file beside the target and, on commit, syncs it and renames it
 * over the target. The constructor follows a symbolic link to the file it names and keeps that
 * file's permission bits, or applies the umask for a new file. It stays closed when the target is
 * not a writable regular file. The destructor removes the temporary file unless commit took over
 * the handle.
 */
#include "FileSystem.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace FileSystem {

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
        // The umask can only be read by setting it, so it is restored at once; a mask of 022 turns
        // 0666 into 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }
    d->temporary = d->target + ".XXXXXX";
    // mkstemp fills in the six X's in place and creates the file for the owner only, hence the
    // fchmod.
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
        // A write of zero bytes would loop forever, so it counts as a failure.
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
    // Cleared before close and rename, so the destructor neither closes the handle twice nor
    // unlinks a renamed file.
    d->handle = -1;
    if (::close(handle) != 0 || ::rename(d->temporary.constData(), d->target.constData()) != 0) {
        ::unlink(d->temporary.constData());
        return false;
    }
    return true;
}

} // namespace FileSystem
