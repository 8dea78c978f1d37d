#pragma once

#include "FileSystem.h"

#include <sys/stat.h>

// What the system's status of an entry says, for the Linux implementation's files.
namespace FileSystem {

/// The identity the status gives: device, inode, size and time of the last change to the content.
inline FileIdentity identityOf(const struct stat &info)
{
    return { quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
             qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec };
}

} // namespace FileSystem
