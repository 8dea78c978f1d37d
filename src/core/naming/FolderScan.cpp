#include "FolderScan.h"

#include "FileNames.h"
#include "PictureFormats.h"
#include "platform/FileSystem.h"

#include <algorithm>

namespace FolderScan {

Listed list(const QList<QByteArray> &paths)
{
    Listed listed;
    QList<QByteArray> files;
    for (const QByteArray &path : paths) {
        if (FileSystem::entryKind(path) != FileSystem::EntryKind::Folder) {
            files.append(path);
            continue;
        }
        // In order: the files handed over before the folder go in before its pictures.
        if (!files.isEmpty())
            listed.runs.append({ std::exchange(files, {}), false });
        listed.runs.append({ picturesIn(path), true });
    }
    if (!files.isEmpty())
        listed.runs.append({ files, false });
    return listed;
}

QList<QByteArray> picturesIn(const QByteArray &folder)
{
    const QByteArray prefix = folder.endsWith('/') ? folder : folder + '/';
    QList<QByteArray> pictures;
    for (const QByteArray &entry : FileSystem::filesInFolder(folder)) {
        if (PictureFormats::hasPictureExtension(entry))
            pictures.append(prefix + entry);
    }
    std::sort(pictures.begin(), pictures.end(), FileNames::naturallyBefore);
    return pictures;
}

} // namespace FolderScan
