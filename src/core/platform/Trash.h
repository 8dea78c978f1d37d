#pragma once

#include "FileSystem.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

// The desktop's trash, shared with file managers: a file goes to the trash of its own file system with an
// info file that holds its old path and the time it went, so that the desktop's own "Restore" brings it back
// too. A file is only ever renamed, never copied and never deleted. One implementation per platform (Linux
// today, Trash_linux.cpp).
namespace Trash {

/// A file in the trash: its old name, where it is now, and which file it is.
struct TrashedFile
{
    QByteArray originalPath; // as it was given
    QByteArray trashedPath; // in the trash's files folder
    QByteArray infoPath; // its .trashinfo file in the trash's info folder
    FileSystem::FileIdentity identity; // the entry's own, as it stands in the trash
    bool operator==(const TrashedFile &) const = default;
};

/// What a move to the trash or back from it did: every file, or none and why.
struct TrashResult
{
    bool moved = false;
    QList<TrashedFile> files; // in the order given, once moved
    QString reason; // the text to show, naming the file, when refused
    QString details; // the system's words; any file that could not be put back
    QByteArray refusedFile; // the file that could not go or come back
};

/// Called with each file's path just before it is moved; tests use it to race the move.
using BeforeMove = std::function<void(const QByteArray &path)>;

/// Moves every file to its trash, or none: on a refusal the files already trashed come back to their names.
/// expected is empty, or holds per file the identity it must still have (its own or, for a symbolic link,
/// that of the file it leads to).
TrashResult moveToTrash(const QList<QByteArray> &files, const QList<FileSystem::FileIdentity> &expected = {},
                        const BeforeMove &beforeMove = {});

/// Brings every file back from the trash to its old name, or none, never replacing an entry; each info file
/// goes once all are back. Refused when an old name is taken or a trashed file is gone or is another one.
TrashResult restore(const QList<TrashedFile> &files, const BeforeMove &beforeMove = {});

} // namespace Trash
