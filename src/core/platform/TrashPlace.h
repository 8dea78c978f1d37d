#pragma once

#include "FileSystem.h"

#include <QByteArray>
#include <QString>

// Which trash a file goes to: the checks on the file, then the home trash when the file is on the home's
// file system, else the trash at the top of its own, with the checks that keep that trash the user's. The
// trash's folders are made when missing. For Trash_linux.cpp, which moves the files in and out.
namespace Trash {

/// Where a refusal leaves the caller: the text to show and the system's words; empty when all went well.
struct Refusal
{
    QString reason;
    QString details;
    bool refused() const { return !reason.isEmpty(); }
};

/// A trash: its own folder, and the two inside it that hold the files and their info files.
struct Place
{
    QByteArray folder;
    QByteArray files;
    QByteArray info;
};

/// One file of a group, checked and ready to go.
struct Plan
{
    QByteArray path; // as given
    QByteArray original; // absolute, its folder's links resolved: what the info file says
    FileSystem::FileIdentity identity;
    Place place;
};

/// Checks a file (still there, no folder, still the file expected when one is) and finds its trash.
Refusal prepare(const QByteArray &path, const FileSystem::FileIdentity *expected, Plan &plan);

/// Why the trash refused the file, with the system's words about the folder or file that it refused.
Refusal trashRefusal(const Plan &plan, const QByteArray &refused, int error);

/// The file is no longer the one that was shown.
Refusal changedRefusal(const QByteArray &path);

/// The path as the user reads it.
QString shown(const QByteArray &path);

/// The last name of the path.
QByteArray nameOf(const QByteArray &path);

} // namespace Trash
