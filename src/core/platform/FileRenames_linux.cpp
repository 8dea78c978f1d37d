#include "FileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

// Renaming without ever replacing a file: the system's no-replace rename, else a hard link and an unlink,
// else a check of the name just before a plain rename.
namespace FileSystem {

namespace {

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

} // namespace FileSystem
