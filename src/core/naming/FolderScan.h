#pragma once

#include <QByteArray>
#include <QList>

#include <utility>

// Folders handed to the program, turned into the pictures they hold. Reads the file system only: safe on
// any thread, and the way to keep a folder of a hundred thousand files off the window's.
namespace FolderScan {

/// Paths handed over with each folder replaced by its pictures: runs of paths in order, each to be appended
/// as it is, or (a folder's pictures) only where the list does not hold them yet.
struct Listed
{
    QList<std::pair<QList<QByteArray>, bool>> runs; // the paths, and whether only absent ones go in
};

/// Lists the folders among the paths, in the order handed over.
Listed list(const QList<QByteArray> &paths);

/// The pictures directly in the folder, in natural name order ("IMG_2" before "IMG_10").
QList<QByteArray> picturesIn(const QByteArray &folder);

} // namespace FolderScan
