#include "NamingQueue.h"

#include "Failure.h"
#include "FileNames.h"
#include "ListFile.h"
#include "PhotoList.h"
#include "platform/FileSystem.h"

#include <algorithm>

NamingQueue::NamingQueue(QObject *parent)
    : QObject(parent)
    , m_photos(new PhotoList(this))
{
}

bool NamingQueue::hasSelection() const
{
    return m_photos->currentRow() >= 0;
}

void NamingQueue::selectRow(int row)
{
    m_photos->setCurrentRow(row);
    // With nothing selected the photo last shown stays the current one: the preview still shows it.
    if (hasSelection())
        m_currentPhoto = m_photos->at(m_photos->currentRow());
}

std::optional<NamingQueue::Step> NamingQueue::stepBy(int step) const
{
    const int count = m_photos->count();
    const int row = m_photos->currentRow();
    if (count < 1)
        return std::nullopt;
    if (row == count - 1 && step > 0)
        return Step { 0, true };
    if (row == 0 && step < 0)
        return Step { count - 1, false };
    // From no selection ">>" reaches the first photo and "<<" stays nowhere.
    return Step { std::max(row + step, -1), false };
}

QList<QByteArray> NamingQueue::photosToDecodeAhead() const
{
    const int row = m_photos->currentRow();
    const int count = m_photos->count();
    if (row < 0 || count < 2)
        return {};
    return { m_photos->at((row + 1) % count), m_photos->at((row + count - 1) % count) };
}

void NamingQueue::addChosen(const QList<QByteArray> &paths)
{
    m_photos->appendAbsent(paths);
    selectRow(0);
}

void NamingQueue::appendDropped(const QList<QByteArray> &paths)
{
    m_photos->append(paths);
}

void NamingQueue::clear()
{
    m_photos->clear();
    m_currentPhoto.clear();
}

void NamingQueue::saveList(const QByteArray &path) const
{
    ListFile::write(path, m_photos->items());
}

void NamingQueue::loadList(const QByteArray &path)
{
    QList<QByteArray> items;
    try {
        items = ListFile::read(path);
    } catch (const Failure &) {
        // The first attempt's failure is not shown: the name is tried once more in the locale's encoding,
        // and only that attempt's failure is.
        const QByteArray converted = FileSystem::nameInSystemEncoding(path);
        if (converted == path)
            throw;
        items = ListFile::read(converted);
    }
    m_photos->replaceAll(items);
    if (m_photos->count() > 0)
        selectRow(0);
}

QList<int> NamingQueue::rowsNaming(const QByteArray &photo) const
{
    // Byte for byte the same path, or equal to it with letter case ignored and the very same entry (as on a
    // file system that ignores case). Another file whose name differs only in case stays.
    const std::optional<FileSystem::FileIdentity> identity = FileSystem::entryIdentity(photo);
    QList<int> rows = m_photos->rowsEqualTo(photo);
    rows.removeIf([&](int row) {
        const QByteArray &listed = m_photos->at(row);
        if (listed == photo)
            return false;
        const std::optional<FileSystem::FileIdentity> other = FileSystem::entryIdentity(listed);
        return !identity || !other || other->device != identity->device || other->inode != identity->inode;
    });
    return rows;
}

NamingQueue::RenameOutcome NamingQueue::renameCurrent(const NameParts &typed)
{
    if (!hasSelection() || typed.name.isEmpty())
        return {};
    // A folder or a device is no photo; a photo gone meanwhile is left to the rename to report.
    if (FileSystem::entryKind(m_currentPhoto) == FileSystem::EntryKind::Other)
        return {
            AfterRename::NotAFile,
            {},
            tr("\"%1\" is not a file, so it cannot be renamed.").arg(FileNames::forDisplay(m_currentPhoto))
        };
    NameParts parts = typed;
    parts.folder = FileNames::folderOf(m_currentPhoto);
    // Which rows name this file is found out while it still has its name.
    const QList<int> leaving = m_options.removeRenamedFromList ? rowsNaming(m_currentPhoto) : QList<int>();
    const RenameResult result = Renamer::rename(m_currentPhoto, parts);
    if (!result.renamed)
        return { AfterRename::Refused, {}, result.reason };
    if (!m_options.removeRenamedFromList)
        return { AfterRename::GoToNext, result.newPath, {} };

    // The photo that followed the selected row takes its place; after the last one the list starts again
    // at the first.
    const int selected = m_photos->currentRow();
    int follower = selected + 1;
    while (leaving.contains(follower))
        ++follower;
    const auto leavingBefore
        = std::count_if(leaving.cbegin(), leaving.cend(), [&](int row) { return row < follower; });
    m_photos->removeRows(leaving);
    if (m_photos->count() == 0) {
        m_currentPhoto.clear();
        return { AfterRename::ListEmptied, result.newPath, {} };
    }
    const int next = follower - int(leavingBefore);
    selectRow(next < m_photos->count() ? next : 0);
    return { AfterRename::ShowSelected, result.newPath, {} };
}

QString NamingQueue::typedIntoName(const QString &typed) const
{
    // Only the plain space, not the other blanks Unicode knows.
    if (m_options.spaceToUnderscore && typed == u" ")
        return QStringLiteral("_");
    return typed;
}
