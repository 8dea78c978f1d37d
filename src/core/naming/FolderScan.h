#pragma once

#include <QByteArray>
#include <QList>

#include <utility>

// Paths and folders handed to the program, cleaned, with the files they name, and folders turned into the
// pictures they hold. Reads the file system only: safe on any thread, and the way to keep a folder of a
// hundred thousand files, or a hand-over of a hundred thousand paths, off the window's.
namespace FolderScan {

/// A path as it is taken in: spelled once (FileNames::cleanPath), with the file it named then.
struct TakenPath
{
    QByteArray path;
    quint64 device = 0; // both 0 when the path named nothing
    quint64 inode = 0;

    bool namesAFile() const { return device != 0 || inode != 0; }
    bool operator==(const TakenPath &) const = default;
};

/// The path cleaned, and the file it names now.
TakenPath take(const QByteArray &path);
/// The paths are moved into what is taken: given to keep, a long list's are not copied one by one.
QList<TakenPath> take(QList<QByteArray> paths);

/// The paths, each file once, by the first path naming it; the paths that name nothing all stay. As the list
/// takes a run of paths in where it holds none, so that a long run can be taken in at once.
QList<TakenPath> oncePerFile(QList<TakenPath> paths);

/// Paths handed over with each folder replaced by its pictures: runs of paths in order, each to be appended
/// where the list holds no path naming the same file, or (a folder's pictures, a later start's paths) only
/// where it holds no path equal to it with letter case ignored either.
struct Listed
{
    QList<std::pair<QList<TakenPath>, bool>> runs; // the paths, and whether letter case is ignored too
    QList<QByteArray> missing; // the paths left out as they named nothing, as given
};

/// Lists the folders among the paths, in the order handed over, each path cleaned. With leaveOutMissing, a
/// path that names nothing is left out, and named in missing unless it is empty or an option ("-x").
Listed list(const QList<QByteArray> &paths, bool leaveOutMissing = false);

/// The pictures and videos directly in the folder, in natural name order ("IMG_2" before "IMG_10"), a live
/// photo's video left to go with its picture.
QList<QByteArray> picturesIn(const QByteArray &folder);

} // namespace FolderScan
