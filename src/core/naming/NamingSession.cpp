#include "NamingSession.h"

#include "Failure.h"
#include "FileNames.h"
#include "ListFile.h"
#include "PhotoList.h"
#include "PictureFormats.h"
#include "platform/FileSystem.h"

#include <algorithm>

NamingSession::NamingSession(QObject *parent)
    : QObject(parent)
    , m_photos(new PhotoList(this))
{
}

bool NamingSession::hasSelection() const
{
    return m_photos->currentRow() >= 0;
}

void NamingSession::selectRow(int row)
{
    m_photos->setCurrentRow(row);
    // With nothing selected the photo last shown stays the current one: the preview still shows it.
    if (hasSelection()) {
        m_currentPhoto = m_photos->at(m_photos->currentRow());
        photoShownAgain();
    }
}

void NamingSession::photoShownAgain()
{
    m_currentFile = FileSystem::entryIdentity(m_currentPhoto);
}

std::optional<NamingSession::Step> NamingSession::stepBy(int step)
{
    m_movingBackwards = step < 0;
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

QList<QByteArray> NamingSession::photosToDecodeAhead() const
{
    const int row = m_photos->currentRow();
    const int count = m_photos->count();
    if (row < 0 || count < 2)
        return {};
    QList<QByteArray> ahead { m_photos->at((row + 1) % count) };
    if (m_movingBackwards || !m_options.removeRenamedFromList)
        ahead.append(m_photos->at((row + count - 1) % count));
    return ahead;
}

void NamingSession::addChosen(const QList<QByteArray> &paths)
{
    m_photos->appendAbsent(paths);
    selectRow(0);
}

NamingSession::ListedDrop NamingSession::listDropped(const QList<QByteArray> &paths)
{
    ListedDrop listed;
    QList<QByteArray> files;
    for (const QByteArray &path : paths) {
        if (FileSystem::entryKind(path) != FileSystem::EntryKind::Folder) {
            files.append(path);
            continue;
        }
        // In order: the files handed over before the folder go in before its pictures.
        if (!files.isEmpty())
            listed.runs.append({ std::exchange(files, {}), false });
        listed.runs.append({ picturesInFolder(path), true });
    }
    if (!files.isEmpty())
        listed.runs.append({ files, false });
    return listed;
}

void NamingSession::appendListed(const ListedDrop &listed)
{
    for (const auto &[paths, onlyAbsent] : listed.runs) {
        if (onlyAbsent)
            m_photos->appendAbsent(paths);
        else
            m_photos->append(paths);
    }
}

void NamingSession::clear()
{
    m_photos->clear();
    m_currentPhoto.clear();
    m_currentFile.reset();
}

void NamingSession::saveList(const QByteArray &path) const
{
    ListFile::write(path, m_photos->items());
}

void NamingSession::loadList(const QByteArray &path)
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

QList<int> NamingSession::rowsNaming(const QByteArray &photo) const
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

QList<int> NamingSession::rowsNamingAny(const QList<QByteArray> &files) const
{
    QList<int> rows;
    for (const QByteArray &file : files)
        rows += rowsNaming(file);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

QList<QByteArray> NamingSession::companionsOf(const QByteArray &photo)
{
    const QByteArray folder = FileNames::folderOf(photo);
    const QByteArray name = photo.mid(folder.size());
    const QByteArray base = FileNames::baseNameOf(photo);
    const QByteArray extension = FileNames::extensionOf(photo);
    if (base.isEmpty())
        return {};
    const auto sameLetters = [](const QByteArray &one, const QByteArray &other) {
        return one.compare(other, Qt::CaseInsensitive) == 0;
    };
    QList<QByteArray> companions;
    for (const QByteArray &entry : FileSystem::filesInFolder(folder.isEmpty() ? QByteArray(".") : folder)) {
        if (entry == name || !sameLetters(entry.left(base.size()), base))
            continue;
        const QByteArray rest = entry.mid(base.size());
        const bool sidecar
            = sameLetters(rest, ".xmp") || (!extension.isEmpty() && sameLetters(rest, extension + ".xmp"));
        // Another picture of the same shot: the same name with another picture extension.
        const bool otherPicture = rest.lastIndexOf('.') == 0 && !sameLetters(rest, extension)
            && PictureFormats::hasPictureExtension(entry);
        if (sidecar || otherPicture)
            companions.append(folder + entry);
    }
    std::sort(companions.begin(), companions.end());
    return companions;
}

QList<QByteArray> NamingSession::picturesInFolder(const QByteArray &folder)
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

NamingSession::RenameOutcome NamingSession::renameCurrent(const NameParts &typed)
{
    if (!hasSelection() || typed.name.isEmpty())
        return {};
    m_movingBackwards = false;
    // A folder or a device is no photo; a photo gone meanwhile is left to the rename to report.
    const FileSystem::EntryKind kind = FileSystem::entryKind(m_currentPhoto);
    if (kind == FileSystem::EntryKind::Folder || kind == FileSystem::EntryKind::Other)
        return {
            AfterRename::NotAFile,
            {},
            tr("\"%1\" is not a file, so it cannot be renamed.").arg(FileNames::forDisplay(m_currentPhoto)),
            {}
        };
    // The file under the photo's name must be the one the user saw; a photo gone meanwhile is left to the
    // rename to report.
    const std::optional<FileSystem::FileIdentity> fileNow = FileSystem::entryIdentity(m_currentPhoto);
    if (fileNow && fileNow != m_currentFile)
        return { AfterRename::FileChanged,
                 {},
                 tr("\"%1\" has changed since it was shown, so it was not renamed. It is shown again: check "
                    "the photo and press Return again.")
                     .arg(FileNames::forDisplay(m_currentPhoto)),
                 {} };
    NameParts parts = typed;
    parts.folder = FileNames::folderOf(m_currentPhoto);
    const QList<QByteArray> companions
        = m_options.renameCompanions ? companionsOf(m_currentPhoto) : QList<QByteArray>();
    // Which rows name the files is found out while they still have their names.
    const QList<int> leaving = m_options.removeRenamedFromList
        ? rowsNamingAny(QList { m_currentPhoto } + companions)
        : QList<int>();

    Rename record;
    if (companions.isEmpty()) {
        // A photo alone is renamed as it always was, the retry in the system's encoding included.
        const RenameResult result = Renamer::rename(m_currentPhoto, parts);
        if (!result.renamed)
            return { AfterRename::Refused,
                     {},
                     result.reason,
                     tr("\"%1\": %2").arg(FileNames::forDisplay(m_currentPhoto), result.reason) };
        record.moves = { { result.oldPath, result.newPath } };
        record.files = { *fileNow };
    } else {
        // The photo keeps the typed extension; a sidecar keeps what follows the shot's name, a
        // "name.ext.xmp" with the photo's new extension.
        QList<QByteArray> files { m_currentPhoto };
        QList<QByteArray> tails { parts.extension };
        const QByteArray extension = FileNames::extensionOf(m_currentPhoto);
        const qsizetype nameStart = parts.folder.size() + FileNames::baseNameOf(m_currentPhoto).size();
        for (const QByteArray &companion : companions) {
            const QByteArray tail = companion.mid(nameStart);
            const bool extensionSidecar
                = !extension.isEmpty() && tail.compare(extension + ".xmp", Qt::CaseInsensitive) == 0;
            files.append(companion);
            tails.append(extensionSidecar ? parts.extension + tail.right(4) : tail);
        }
        // A file that is gone has an empty identity, which no file on a disk has: undo will not move it.
        QList<FileSystem::FileIdentity> identities { *fileNow };
        for (const QByteArray &companion : companions)
            identities.append(FileSystem::entryIdentity(companion).value_or(FileSystem::FileIdentity {}));
        Renamer::GroupRenameResult result = Renamer::renameTogether(files, tails, parts);
        if (result.moves.isEmpty())
            return { AfterRename::Refused, {}, result.reason, result.details };
        record.moves = std::move(result.moves);
        record.files = identities;
    }
    m_undone.clear();
    const QByteArray newPath = record.moves.first().to;
    if (!m_options.removeRenamedFromList) {
        m_done.append(record);
        return { AfterRename::GoToNext, newPath, {}, {} };
    }
    const AfterRename next = removeRowsAndSelectFollower(leaving, record);
    m_done.append(record);
    return { next, newPath, {}, {} };
}

NamingSession::AfterRename NamingSession::removeRowsAndSelectFollower(const QList<int> &leaving,
                                                                      Rename &record)
{
    if (leaving.isEmpty())
        return AfterRename::ListUnchanged;
    for (const int row : leaving)
        record.leftRows.append({ row, m_photos->at(row) });
    // The photo that followed the selected row takes its place; after the last one the list starts again
    // at the first.
    const int selected = m_photos->currentRow();
    int follower = selected + 1;
    while (leaving.contains(follower))
        ++follower;
    const auto leavingBefore
        = std::count_if(leaving.cbegin(), leaving.cend(), [&](int row) { return row < follower; });
    m_photos->removeRowsAt(leaving);
    if (m_photos->count() == 0) {
        m_currentPhoto.clear();
        return AfterRename::ListEmptied;
    }
    const int next = follower - int(leavingBefore);
    selectRow(next < m_photos->count() ? next : 0);
    return AfterRename::ShowSelected;
}

NamingSession::UndoOutcome NamingSession::undo(std::optional<qsizetype> which)
{
    const qsizetype index = which.value_or(m_done.size() - 1);
    if (index < 0 || index >= m_done.size())
        return {};
    const Rename record = m_done.at(index);
    // Never replacing: an old name taken since is said, and nothing moves; nor is a file moved that is not
    // the one the rename put there.
    QList<Move> back;
    for (qsizetype move = record.moves.size() - 1; move >= 0; --move) {
        const Move &done = record.moves.at(move);
        if (FileSystem::entryExists(done.from))
            return { false,
                     tr("The rename cannot be undone: \"%1\" has been taken by another file since.")
                         .arg(FileNames::forDisplay(done.from)) };
        if (FileSystem::entryIdentity(done.to) != record.files.value(move))
            return { false,
                     tr("The rename cannot be undone: \"%1\" is no longer the file that was renamed to that "
                        "name.")
                         .arg(FileNames::forDisplay(done.to)) };
        back.append({ done.to, done.from });
    }
    const MovesResult result = Renamer::moveAll(back);
    if (!result.moved)
        return { false,
                 result.nameTaken ? tr("The rename cannot be undone: \"%1\" has been taken by another "
                                       "file since.")
                                        .arg(FileNames::forDisplay(result.refused))
                                  : tr("The rename cannot be undone: %1").arg(Renamer::detailsOf(result)) };
    m_done.removeAt(index);
    m_undone.append(record);
    for (const auto &[row, path] : record.leftRows)
        m_photos->insert(row, path);
    const QByteArray &photo = record.moves.first().from;
    const QList<int> rows = m_photos->rowsEqualTo(photo);
    const auto own
        = std::find_if(rows.cbegin(), rows.cend(), [&](int row) { return m_photos->at(row) == photo; });
    if (own != rows.cend())
        selectRow(*own);
    return { true, {} };
}

NamingSession::RenameOutcome NamingSession::redo()
{
    if (m_undone.isEmpty())
        return {};
    Rename record = m_undone.last();
    record.leftRows.clear();
    for (qsizetype move = 0; move < record.moves.size(); ++move) {
        const Move &done = record.moves.at(move);
        if (FileSystem::entryExists(done.to))
            return { AfterRename::Refused,
                     {},
                     tr("The rename cannot be done again: \"%1\" has been taken by another file since.")
                         .arg(FileNames::forDisplay(done.to)),
                     {} };
        if (FileSystem::entryIdentity(done.from) != record.files.value(move))
            return { AfterRename::Refused,
                     {},
                     tr("The rename cannot be done again: \"%1\" is no longer the file that was renamed.")
                         .arg(FileNames::forDisplay(done.from)),
                     {} };
    }
    QList<QByteArray> files;
    for (const Move &move : std::as_const(record.moves))
        files.append(move.from);
    const QList<int> leaving = m_options.removeRenamedFromList ? rowsNamingAny(files) : QList<int>();
    const MovesResult result = Renamer::moveAll(record.moves);
    if (!result.moved)
        return { AfterRename::Refused,
                 {},
                 tr("The rename cannot be done again: %1").arg(Renamer::detailsOf(result)),
                 {} };
    // The photo is selected, so that the list moves on from it as after the first rename; only now that
    // the move is done, so that a refusal leaves the photo on screen selected.
    const QByteArray &photo = record.moves.first().from;
    for (const int row : m_photos->rowsEqualTo(photo)) {
        if (m_photos->at(row) == photo) {
            m_photos->setCurrentRow(row);
            break;
        }
    }
    m_undone.removeLast();
    const QByteArray newPath = record.moves.first().to;
    const AfterRename next = m_options.removeRenamedFromList ? removeRowsAndSelectFollower(leaving, record)
                                                             : AfterRename::GoToNext;
    m_done.append(record);
    return { next, newPath, {}, {} };
}

QString NamingSession::typedIntoName(const QString &typed) const
{
    // Only the plain space, not the other blanks Unicode knows.
    if (m_options.spaceToUnderscore && typed == u" ")
        return QStringLiteral("_");
    return typed;
}
