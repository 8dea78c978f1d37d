#include "FolderScan.h"

#include "Companions.h"
#include "FileNames.h"
#include "PictureFormats.h"
#include "platform/FileSystem.h"

#include <QSet>

#include <algorithm>
#include <future>

namespace FolderScan {

namespace {

constexpr qsizetype PathsTakenOnOneThread = 20000;

} // namespace

TakenPath take(const QByteArray &path)
{
    TakenPath taken { FileNames::cleanPath(path, FileSystem::isPlainFolder) };
    if (const std::optional<FileSystem::FileIdentity> file = FileSystem::entryIdentity(taken.path)) {
        taken.device = file->device;
        taken.inode = file->inode;
    }
    return taken;
}

QList<TakenPath> take(QList<QByteArray> paths)
{
    // A long list's second half is taken on another thread meanwhile, each half looking its paths up
    // folder by folder.
    QByteArray *const each = paths.data();
    const auto takeRange = [each](qsizetype from, qsizetype to, qsizetype room) {
        QList<QByteArray> cleaned;
        cleaned.reserve(to - from);
        for (qsizetype at = from; at < to; ++at)
            cleaned.append(FileNames::cleanPath(std::move(each[at]), FileSystem::isPlainFolder));
        const QList<std::optional<FileSystem::FileIdentity>> files = FileSystem::entryIdentities(cleaned);
        QList<TakenPath> taken;
        taken.reserve(room);
        for (qsizetype at = 0; at < cleaned.size(); ++at) {
            const std::optional<FileSystem::FileIdentity> &file = files.at(at);
            taken.append({ std::move(cleaned[at]), file ? file->device : 0, file ? file->inode : 0 });
        }
        return taken;
    };
    if (paths.size() < PathsTakenOnOneThread)
        return takeRange(0, paths.size(), paths.size());
    const qsizetype half = paths.size() / 2;
    auto secondHalf = std::async(std::launch::async, takeRange, half, paths.size(), paths.size() - half);
    QList<TakenPath> taken = takeRange(0, half, paths.size()); // room for the second half too
    taken += secondHalf.get();
    return taken;
}

QList<TakenPath> oncePerFile(QList<TakenPath> paths)
{
    // Most lists name each file once: they are kept as they are, and the set of files seen is only as
    // large as the paths that name one.
    const qsizetype naming = std::count_if(paths.cbegin(), paths.cend(),
                                           [](const TakenPath &taken) { return taken.namesAFile(); });
    QSet<std::pair<quint64, quint64>> files;
    files.reserve(naming);
    paths.removeIf([&files](const TakenPath &taken) {
        if (!taken.namesAFile())
            return false;
        const qsizetype seen = files.size();
        files.insert({ taken.device, taken.inode });
        return files.size() == seen;
    });
    return paths;
}

Listed list(const QList<QByteArray> &paths, bool leaveOutMissing)
{
    Listed listed;
    QList<TakenPath> files;
    for (const QByteArray &path : paths) {
        const TakenPath taken = take(path);
        const FileSystem::EntryKind kind = FileSystem::entryKind(taken.path);
        if (leaveOutMissing && kind == FileSystem::EntryKind::None) {
            if (!path.isEmpty() && !path.startsWith('-')) // an option the program does not know
                listed.missing.append(path);
            continue;
        }
        if (kind != FileSystem::EntryKind::Folder) {
            files.append(taken);
            continue;
        }
        // In order: the files handed over before the folder go in before its pictures.
        if (!files.isEmpty())
            listed.runs.append({ std::exchange(files, {}), false });
        listed.runs.append({ take(picturesIn(taken.path)), true });
    }
    if (!files.isEmpty())
        listed.runs.append({ files, false });
    return listed;
}

QList<QByteArray> picturesIn(const QByteArray &folder)
{
    const QByteArray prefix = folder.endsWith('/') ? folder : folder + '/';
    QList<QByteArray> pictures;
    // A live photo's video goes with its picture: it is renamed along, not listed.
    for (const QByteArray &entry : Companions::withoutLivePhotoVideos(FileSystem::filesInFolder(folder))) {
        if (PictureFormats::hasPictureExtension(entry))
            pictures.append(prefix + entry);
    }
    std::sort(pictures.begin(), pictures.end(), FileNames::naturallyBefore);
    return pictures;
}

} // namespace FolderScan
