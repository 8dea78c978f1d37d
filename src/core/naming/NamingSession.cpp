#include "NamingSession.h"

#include "FileNames.h"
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
    // A row that came back into the list meanwhile (a list file naming the photo's old name, loaded since)
    // is not listed twice.
    for (const auto &[row, path] : step.leftRows) {
        if (rowsNaming(path).isEmpty())
            m_photos->insert(row, path);
    }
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
