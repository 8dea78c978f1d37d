#include "NamingSession.h"

#include "Failure.h"
#include "FileNames.h"
#include "ListFile.h"
#include "NameRules.h"
#include "PhotoList.h"
#include "platform/FileSystem.h"

#include <QItemSelectionModel>

#include <algorithm>

NamingSession::NamingSession(QObject *parent)
    : QObject(parent)
    , m_photos(new PhotoList(this))
    , m_selection(new QItemSelectionModel(m_photos, this))
{
}

int NamingSession::currentRow() const
{
    return m_selection->currentIndex().row();
}

void NamingSession::selectRow(int row)
{
    if (row < 0 || row >= m_photos->count())
        m_selection->clear();
    else
        m_selection->setCurrentIndex(m_photos->index(row), QItemSelectionModel::ClearAndSelect);
    // With nothing selected the photo last shown stays the current one: the preview still shows it.
    if (hasSelection()) {
        m_currentPhoto = m_photos->at(row);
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
    const int row = currentRow();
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
    const int row = currentRow();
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
    forgetListBefore();
    m_photos->appendTaken(FolderScan::take(paths), true);
    selectRow(0);
}

void NamingSession::appendListed(const FolderScan::Listed &listed)
{
    forgetListBefore();
    for (const auto &[paths, letterCaseIgnored] : listed.runs)
        m_photos->appendTaken(paths, letterCaseIgnored);
}

void NamingSession::appendHandedOver(FolderScan::Listed slice, HandOver how)
{
    if (how == HandOver::ByAnotherStart) {
        for (auto &run : slice.runs)
            run.second = true;
    }
    appendListed(slice);
}

bool NamingSession::selectAfterHandOver(const FolderScan::Listed &listed, HandOver how)
{
    if (how == HandOver::AtStart) {
        if (hasSelection() || m_photos->count() == 0)
            return false;
        selectRow(0);
        return true;
    }
    if (how != HandOver::ByAnotherStart)
        return false;
    const auto run = std::find_if(listed.runs.cbegin(), listed.runs.cend(),
                                  [](const auto &run) { return !run.first.isEmpty(); });
    if (run == listed.runs.cend())
        return false;
    // Most often it was just appended: found by its bytes from the end, without waiting for the lookup of a
    // long list to be built. The list may hold it already under another letter case, and then it was not
    // listed again.
    const QByteArray &first = run->first.first().path;
    for (int row = m_photos->count() - 1; row >= 0; --row) {
        if (m_photos->at(row) == first) {
            selectRow(row);
            return true;
        }
    }
    return selectRowHolding(first, true);
}

void NamingSession::clear()
{
    // Clearing an empty list again must not take the list that Undo would bring back.
    if (m_photos->items().isEmpty())
        return;
    keepListBefore(ListChange::Cleared);
    m_photos->clear();
    m_currentPhoto.clear();
    m_currentFile.reset();
    emit undoChanged();
}

void NamingSession::keepListBefore(ListChange change)
{
    m_listBefore = ListBefore { change, m_photos->items(), currentRow(), m_currentPhoto };
}

void NamingSession::forgetListBefore()
{
    if (std::exchange(m_listBefore, std::nullopt))
        emit undoChanged();
}

void NamingSession::undoListChange()
{
    const std::optional<ListBefore> before = std::exchange(m_listBefore, std::nullopt);
    if (!before)
        return;
    m_photos->replaceAll(before->paths);
    selectRow(before->row);
    // Without a selection the photo that was in front of the user comes back all the same.
    if (!hasSelection()) {
        m_currentPhoto = before->photo;
        photoShownAgain();
    }
    emit undoChanged();
}

void NamingSession::saveList(const QByteArray &path) const
{
    ListFile::write(path, m_photos->items());
}

QList<FolderScan::TakenPath> NamingSession::readList(const QByteArray &path)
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
    return FolderScan::oncePerFile(FolderScan::take(items));
}

QList<QByteArray> NamingSession::pathsOf(const QList<FolderScan::TakenPath> &taken)
{
    QList<QByteArray> paths;
    paths.reserve(taken.size());
    for (const FolderScan::TakenPath &one : taken)
        paths.append(one.path);
    return paths;
}

void NamingSession::takeLoadedList(const QList<QByteArray> &paths)
{
    keepListBefore(ListChange::Loaded);
    m_photos->replaceAll(paths);
    emit undoChanged();
}

void NamingSession::loadList(const QByteArray &path)
{
    takeLoadedList(pathsOf(readList(path)));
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
    const RenamePlanner::Plan planned = planRename(withDateTaken(typed), false);
    // Which rows name the files is found out while they still have their names.
    const QList<int> leaving = m_options.removeRenamedFromList ? rowsNamingAny(planned.files) : QList<int>();
    // A file that is gone has an empty identity, which no file on a disk has: undo will not move it.
    QList<FileSystem::FileIdentity> identities { fileNow.value_or(FileSystem::FileIdentity {}) };
    for (const QByteArray &companion : planned.files.sliced(1))
        identities.append(FileSystem::entryIdentity(companion).value_or(FileSystem::FileIdentity {}));
    const RenameResult result = Renamer::renameTogether(planned.files, planned.endings, planned.parts);
    if (!result.renamed)
        return { AfterRename::Refused, {}, result.reason, result.details };
    Rename record { result.moves, identities, {}, typed.name };
    forgetListBefore();
    m_typedNames.remove(m_currentPhoto);
    m_namesUsed.removeOne(typed.name);
    m_namesUsed.prepend(typed.name);
    AfterRename next = AfterRename::GoToNext;
    if (m_options.removeRenamedFromList)
        next = removeRowsAndSelectFollower(leaving, record);
    m_history.add(record);
    emit undoChanged();
    return { next, result.newPath(), {}, {} };
}

RenamePlanner::Plan NamingSession::planRename(const NameParts &typed, bool knownCompanions) const
{
    return m_planner.plan(m_currentPhoto, typed, m_options.renameCompanions, knownCompanions);
}

NamingSession::NewName NamingSession::newNameFor(const NameParts &typed, Foresee foresee) const
{
    if (!hasSelection() || typed.name.isEmpty())
        return {};
    NewName newName;
    const QByteArray ownExtension = FileNames::extensionOf(m_currentPhoto);
    if (typed.extension.isEmpty())
        newName.extension = Extension::Missing;
    else if (typed.extension.toLower() != ownExtension.toLower())
        newName.extension = Extension::Changed;
    const NameParts dated = withDateTaken(typed);
    newName.refusal
        = NameRules::whyNotInItsFolder(dated.prefix + dated.name + dated.suffix + dated.extension);
    if (!newName.refusal.isEmpty())
        return newName;
    newName.noDateTaken = m_options.startWithDateTaken && currentPhotoIsOnScreen() && !m_onScreen->taken;
    if (foresee == Foresee::ChecksOnly)
        return newName;
    const RenamePlanner::Plan planned = planRename(dated, true);
    const int counter = Renamer::firstCounterFreeForAll(planned.parts, planned.endings);
    NameParts photo = planned.parts;
    photo.extension = planned.endings.first();
    newName.path = Renamer::candidate(photo, counter);
    newName.companions = int(planned.files.size()) - 1;
    return newName;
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
    const int selected = currentRow();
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

bool NamingSession::selectRowHolding(const QByteArray &path, bool orWithLetterCaseIgnored)
{
    const QList<int> rows = m_photos->rowsEqualTo(path);
    const auto own
        = std::find_if(rows.cbegin(), rows.cend(), [&](int row) { return m_photos->at(row) == path; });
    if (own != rows.cend())
        selectRow(*own);
    else if (orWithLetterCaseIgnored && !rows.isEmpty())
        selectRow(rows.first());
    else
        return false;
    return true;
}

NamingSession::UndoOutcome NamingSession::undo(std::optional<qsizetype> which)
{
    const RenameHistory::Step step = m_history.undo(which.value_or(renames().size() - 1));
    if (!step.rename)
        return { false, step.reason, step.details, {}, {} };
    forgetListBefore();
    for (const auto &[row, path] : step.rename->leftRows)
        m_photos->insert(row, path);
    // The name typed for it comes back with it, to be mended.
    keepTypedName(step.rename->moves.first().from, step.rename->typedName);
    selectRowHolding(step.rename->moves.first().from);
    emit undoChanged();
    return { true, {}, {}, step.rename->moves.first().from, step.rename->typedName };
}

NamingSession::RenameOutcome NamingSession::redo()
{
    const Rename *next = m_history.nextRedo();
    if (!next)
        return {};
    // Which rows name the files is found out while they still have their old names.
    QList<QByteArray> files;
    for (const Move &move : next->moves)
        files.append(move.from);
    const QList<int> leaving = m_options.removeRenamedFromList ? rowsNamingAny(files) : QList<int>();
    RenameHistory::Step step = m_history.redo();
    if (!step.rename)
        return { AfterRename::Refused, {}, step.reason, {} };
    forgetListBefore();
    Rename &record = *step.rename;
    m_typedNames.remove(record.moves.first().from);
    // The photo is selected, so that the list moves on from it as after the first rename; only now that
    // the move is done, so that a refusal leaves the photo on screen selected.
    selectRowHolding(record.moves.first().from);
    const AfterRename after = m_options.removeRenamedFromList ? removeRowsAndSelectFollower(leaving, record)
                                                              : AfterRename::GoToNext;
    m_history.addRedone(record);
    emit undoChanged();
    return { after, record.moves.first().to, {}, {} };
}

QString NamingSession::typedIntoName(const QString &typed) const
{
    return NameRules::typedIntoName(typed, m_options.spaceToUnderscore);
}

void NamingSession::pictureOnScreen(const QByteArray &photo, const FileSystem::FileIdentity &file,
                                    const std::optional<QDate> &taken)
{
    m_onScreen = OnScreen { photo, file, taken };
}

void NamingSession::noPictureOnScreen()
{
    m_onScreen.reset();
}

bool NamingSession::currentPhotoIsOnScreen() const
{
    // Decoded from the very file that stood under the photo's name when it was put in front of the user.
    return hasSelection() && m_onScreen && m_onScreen->photo == m_currentPhoto && m_currentFile
        && m_onScreen->file == *m_currentFile;
}

NameParts NamingSession::withDateTaken(const NameParts &typed) const
{
    if (!m_options.startWithDateTaken || !currentPhotoIsOnScreen())
        return typed;
    return NameRules::withDateTaken(typed, m_onScreen->taken, m_options.spaceToUnderscore);
}

void NamingSession::keepTypedName(const QByteArray &photo, const QByteArray &name)
{
    if (photo.isEmpty())
        return;
    if (name.isEmpty() || name == FileNames::baseNameOf(photo))
        m_typedNames.remove(photo);
    else
        m_typedNames.insert(photo, name);
}

std::optional<QByteArray> NamingSession::typedNameFor(const QByteArray &photo) const
{
    const auto typed = m_typedNames.constFind(photo);
    if (typed == m_typedNames.cend())
        return std::nullopt;
    return *typed;
}
