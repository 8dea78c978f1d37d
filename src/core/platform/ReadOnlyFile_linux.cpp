#include "FileStatus_linux.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace FileSystem {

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
    m_identity = identityOf(info);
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

} // namespace FileSystem
