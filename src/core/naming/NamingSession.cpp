#include "NamingSession.h"

#include "Failure.h"
#include "FileNames.h"
#include "ListFile.h"
#include "NameRules.h"
#include "PhotoList.h"
#include "RenameCommand.h"
#include "TrashCommand.h"
#include "platform/FileSystem.h"

#include <QItemSelectionModel>

#include <algorithm>

namespace {

// The file each path names now, the photo's (the first) as it was checked. A file that is gone has an empty
// identity, which no file on a disk has: no undo moves it.
QList<FileSystem::FileIdentity> filesNamed(const QList<QByteArray> &paths,
                                           const std::optional<FileSystem::FileIdentity> &photo)
{
    QList<FileSystem::FileIdentity> files { photo.value_or(FileSystem::FileIdentity {}) };
    for (const QByteArray &companion : paths.sliced(1))
        files.append(FileSystem::entryIdentity(companion).value_or(FileSystem::FileIdentity {}));
    return files;
}

} // namespace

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
    appendTaken({ { FolderScan::take(paths), true } });
    selectRow(0);
}

void NamingSession::appendListed(const FolderScan::Listed &listed)
{
    forgetListBefore();
    appendTaken(listed.runs);
}

void NamingSession::appendTaken(QList<std::pair<QList<FolderScan::TakenPath>, bool>> runs)
{
    QList<FolderScan::TakenPath> batch;
    if (runs.size() == 1) {
        batch = runs.first().first; // shared, not copied
    } else {
        for (const auto &run : std::as_const(runs))
            batch += run.first;
    }
    // A RAW and the JPEG or HEIF of its shot are one row, the JPEG's: the RAW goes along with it.
    ShotPairs::Fold fold;
    if (m_options.renameCompanions)
        fold = m_shotPairs.fold(batch, listedForShotPairs(), currentRow());
    else
        m_shotPairs.takeInUnfolded(batch);
    if (!fold.goingAlong.isEmpty() || !fold.takingRows.isEmpty()) {
        QList<bool> appended(batch.size(), true);
        for (const qsizetype index : std::as_const(fold.goingAlong))
            appended[index] = false;
        for (const auto &[row, index] : std::as_const(fold.takingRows)) {
            replaceRow(row, batch.at(index).path);
            appended[index] = false;
        }
        qsizetype index = 0;
        for (auto &run : runs) {
            QList<FolderScan::TakenPath> kept;
            kept.reserve(run.first.size());
            for (const FolderScan::TakenPath &taken : std::as_const(run.first)) {
                if (appended.at(index++))
                    kept.append(taken);
            }
            run.first = kept;
        }
    }
    for (const auto &[paths, letterCaseIgnored] : std::as_const(runs))
        m_photos->appendTaken(paths, letterCaseIgnored);
}

ShotPairs::Listed NamingSession::listedForShotPairs() const
{
    const auto rowsHolding = [this](const QByteArray &path) {
        // The lookup answers at once; the rows are looked for only when it holds the path.
        if (!m_photos->contains(path))
            return QList<int>();
        QList<int> rows = m_photos->rowsEqualTo(path);
        rows.removeIf([&](int row) { return !FileSystem::entryExists(m_photos->at(row)); });
        return rows;
    };
    return { rowsHolding, [this](int row) {
                return m_photos->at(row);
            } };
}

void NamingSession::replaceRow(int row, const QByteArray &path)
{
    const QByteArray before = m_photos->at(row);
    m_photos->removeAt(row);
    m_photos->insert(row, path);
    // A name typed for the photo the row stood for stays with the row.
    if (const std::optional<QByteArray> typed = typedNameFor(before)) {
        m_typedNames.remove(before);
        keepTypedName(path, *typed);
    }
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
    if (selectRowHolding(first, true))
        return true;
    // A RAW that went along with the JPEG of its shot is shown by the JPEG's row, and the other way round.
    const std::optional<int> partner = m_shotPairs.rowOfPartner(first, listedForShotPairs());
    if (partner)
        selectRow(*partner);
    return partner.has_value();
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
    m_log.add(std::make_shared<ListChangeCommand>(
        UndoCommand::ListBefore { change, m_photos->items(), currentRow(), m_currentPhoto }));
}

void NamingSession::forgetListBefore()
{
    if (m_log.forgetListChange())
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
    return FolderScan::take(items);
}

void NamingSession::startLoadedList(qsizetype paths)
{
    keepListBefore(ListChange::Loaded);
    m_photos->clear();
    m_photos->reserve(paths);
    emit undoChanged();
}

void NamingSession::appendLoaded(const QList<FolderScan::TakenPath> &paths)
{
    appendTaken({ { paths, false } });
}

void NamingSession::loadList(const QByteArray &path)
{
    const QList<FolderScan::TakenPath> items = readList(path);
    startLoadedList(items.size());
    appendLoaded(items);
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

std::variant<NamingSession::RenameOutcome, std::optional<FileSystem::FileIdentity>>
NamingSession::currentFileAsShown(const QString &notAFile, const QString &changed) const
{
    // A folder or a device is no photo; a photo gone meanwhile is left to the move to report.
    const FileSystem::EntryKind kind = FileSystem::entryKind(m_currentPhoto);
    if (kind == FileSystem::EntryKind::Folder || kind == FileSystem::EntryKind::Other)
        return RenameOutcome {
            AfterRename::NotAFile, {}, notAFile.arg(FileNames::forDisplay(m_currentPhoto)), {}
        };
    // The file under the photo's name must be the one the user saw.
    const std::optional<FileSystem::FileIdentity> fileNow = FileSystem::entryIdentity(m_currentPhoto);
    if (fileNow && fileNow != m_currentFile)
        return RenameOutcome {
            AfterRename::FileChanged, {}, changed.arg(FileNames::forDisplay(m_currentPhoto)), {}
        };
    return fileNow;
}

NamingSession::AfterRename NamingSession::recordDone(const std::shared_ptr<UndoCommand> &step,
                                                     const QList<int> &leaving, bool leaves)
{
    forgetListBefore();
    m_typedNames.remove(m_currentPhoto);
    const AfterRename next = leaves ? removeRowsAndSelectFollower(leaving, *step) : AfterRename::GoToNext;
    m_log.add(step);
    emit undoChanged();
    return next;
}

NamingSession::RenameOutcome NamingSession::renameCurrent(const NameParts &typed)
{
    if (!hasSelection() || typed.name.isEmpty())
        return {};
    m_movingBackwards = false;
    const auto asShown = currentFileAsShown(tr("\"%1\" is not a file, so it cannot be renamed."),
                                            tr("\"%1\" has changed since it was shown, so it was not "
                                               "renamed. It is shown again: check the photo and "
                                               "press Return again."));
    if (const auto *refused = std::get_if<RenameOutcome>(&asShown))
        return *refused;
    const std::optional<FileSystem::FileIdentity> &fileNow = std::get<1>(asShown);
    const RenamePlanner::Plan planned = planRename(withDateTaken(typed), false);
    // Which rows name the files is found out while they still have their names.
    const QList<int> leaving = m_options.removeRenamedFromList ? rowsNamingAny(planned.files) : QList<int>();
    const QList<FileSystem::FileIdentity> identities = filesNamed(planned.files, fileNow);
    const RenameResult result = Renamer::renameTogether(planned.files, planned.endings, planned.parts);
    if (!result.renamed)
        return { AfterRename::Refused, {}, result.reason, result.details };
    m_namesUsed.removeOne(typed.name);
    m_namesUsed.prepend(typed.name);
    const AfterRename next = recordDone(std::make_shared<RenameCommand>(result.moves, identities, typed.name),
                                        leaving, m_options.removeRenamedFromList);
    return { next, result.newPath(), {}, {} };
}

NamingSession::RenameOutcome NamingSession::trashCurrent()
{
    if (!hasSelection())
        return {};
    m_movingBackwards = false;
    const auto asShown = currentFileAsShown(tr("\"%1\" is not a file, so it cannot be moved to the trash."),
                                            tr("\"%1\" has changed since it was shown, so it was not moved "
                                               "to the trash. It is shown again: check "
                                               "the photo and try again."));
    if (const auto *refused = std::get_if<RenameOutcome>(&asShown))
        return *refused;
    // The companions are those a rename would take along now, whatever name is typed.
    const QList<QByteArray> files = planRename({}, false).files;
    const QList<int> leaving = rowsNamingAny(files);
    Trash::TrashResult result = Trash::moveToTrash(files, filesNamed(files, std::get<1>(asShown)));
    if (!result.moved)
        return { AfterRename::Refused, {}, result.reason, result.details };
    const AfterRename next
        = recordDone(std::make_shared<TrashCommand>(std::move(result.files)), leaving, true);
    return { next, {}, {}, {} };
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
    for (const QByteArray &ending : planned.endings.sliced(1)) {
        NameParts companion = planned.parts;
        companion.extension = ending;
        newName.companionPaths.append(Renamer::candidate(companion, counter));
    }
    return newName;
}

NamingSession::AfterRename NamingSession::removeRowsAndSelectFollower(const QList<int> &leaving,
                                                                      UndoCommand &step)
{
    if (leaving.isEmpty())
        return AfterRename::ListUnchanged;
    for (const int row : leaving)
        step.leftRows.append({ row, m_photos->at(row) });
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
    const auto [step, result] = m_log.undo(which.value_or(m_log.size() - 1));
    if (!result.done)
        return { false, result.reason, result.details, {}, {} };
    putBackAfterUndo(*step);
    emit undoChanged();
    if (step->moves().isEmpty())
        return { true, {}, {}, {}, {} };
    return { true, {}, {}, step->moves().first().from, step->typedName };
}

void NamingSession::putBackAfterUndo(const UndoCommand &step)
{
    if (const UndoCommand::ListBefore *before = step.listBefore()) {
        m_photos->replaceAll(before->paths);
        selectRow(before->row);
        // Without a selection the photo that was in front of the user comes back all the same.
        if (!hasSelection()) {
            m_currentPhoto = before->photo;
            photoShownAgain();
        }
        return;
    }
    forgetListBefore();
    for (const auto &[row, path] : step.leftRows)
        m_photos->insert(row, path);
    // The name typed for it comes back with it, to be mended.
    const QByteArray &photo = step.moves().first().from;
    keepTypedName(photo, step.typedName);
    selectRowHolding(photo);
}

NamingSession::RenameOutcome NamingSession::redo()
{
    const UndoCommand *next = m_log.nextRedo();
    if (!next)
        return {};
    // Which rows name the files is found out while they still have their old names.
    QList<QByteArray> files;
    for (const Move &move : next->moves())
        files.append(move.from);
    const bool leaves = m_options.removeRenamedFromList || next->alwaysLeavesList();
    const QList<int> leaving = leaves ? rowsNamingAny(files) : QList<int>();
    const auto [step, result] = m_log.redo();
    if (!result.done)
        return { AfterRename::Refused, {}, result.reason, {} };
    forgetListBefore();
    const Move &photo = step->moves().first();
    m_typedNames.remove(photo.from);
    // The photo is selected, so that the list moves on from it as after the first rename; only now that
    // the move is done, so that a refusal leaves the photo on screen selected.
    selectRowHolding(photo.from);
    step->leftRows.clear();
    const AfterRename after = leaves ? removeRowsAndSelectFollower(leaving, *step) : AfterRename::GoToNext;
    emit undoChanged();
    return { after, photo.to, {}, {} };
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
