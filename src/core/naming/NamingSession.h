#pragma once

#include "FolderScan.h"
#include "Options.h"
#include "PhotoLookup.h"
#include "RenamePlanner.h"
#include "Renamer.h"
#include "ShotPairs.h"
#include "UndoLog.h"
#include "platform/FileSystem.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QObject>

#include <optional>
#include <variant>

class PhotoList;
class QItemSelectionModel;

/// The walk through the photo list that names a folder: the list and its one selection, the photo in front
/// of the user, the options, and each step (to a photo, a rename, an undo) with what it did. It shows
/// nothing: the window turns each answer into what the user sees.
class NamingSession : public QObject
{
    Q_OBJECT

public:
    /// Where a step through the list leads.
    struct Step
    {
        int row = -1; // the row to select; -1 selects none
        bool passesEnd = false; // the step went on from the last photo to the first: the list is done
        bool operator==(const Step &) const = default;
    };

    /// What the window is to do after a Return.
    enum class AfterRename {
        NothingToRename, // no photo selected, or no name typed
        Refused, // nothing moved; the reason says why
        ShowSelected, // the photo left the list; the one that followed it is selected
        GoToNext, // the photo stays in the list: step on to the next one
        ListEmptied, // the photo left the list, which is now empty
        NotAFile, // the row names a folder or a device; nothing moved, the reason says so
        ListUnchanged, // renamed, but the list no longer held the photo
        FileChanged, // another file stands under the photo's name than when it was shown; nothing moved
    };
    struct RenameOutcome
    {
        AfterRename next = AfterRename::NothingToRename;
        QByteArray newPath; // where the photo is now, once renamed
        QString reason; // why not, when refused
        QString details; // which file would not move, and the system's words
    };
    /// What undoing a step did; the reason says why not when it was refused.
    struct UndoOutcome
    {
        bool undone = false;
        QString reason;
        QString details;
        QByteArray photo; // the photo back under its old name; none after a change of the list
        QByteArray typedName; // the name that was typed for the rename, to be mended
    };

    explicit NamingSession(QObject *parent = nullptr);

    PhotoList &photos() { return *m_photos; }
    const PhotoList &photos() const { return *m_photos; }
    /// The list's one selection: the list view shows it and changes it, and the walk moves it.
    QItemSelectionModel &selection() { return *m_selection; }
    Options &options() { return m_options; }
    const Options &options() const { return m_options; }

    /// The selected row; -1 when none is.
    int currentRow() const;
    /// True when a row of the list is selected.
    bool hasSelection() const { return currentRow() >= 0; }
    /// The photo last put in front of the user; empty before the first and after the list is cleared.
    const QByteArray &currentPhoto() const { return m_currentPhoto; }
    /// The file that stood under the current photo's name when it was put in front of the user.
    const std::optional<FileSystem::FileIdentity> &currentFile() const { return m_currentFile; }
    /// Selects the row and puts its photo in front of the user; a row outside the list selects none.
    /// Remembers which file stands under the photo's name now: Return renames that file only.
    void selectRow(int row);
    /// Takes the file that stands under the current photo's name now as the one in front of the user (it
    /// has been shown again).
    void photoShownAgain();

    /// Where "<<" (-1), ">>" (+1) or staying (0) leads from the selected row. From the last photo ">>"
    /// goes on to the first, passing the end; from the first "<<" goes to the last. None in an empty list.
    /// Remembers which way the user travels.
    std::optional<Step> stepBy(int step);

    /// The photos to decode ahead while the selected one is shown: the one that Return and ">>" show next;
    /// then the one "<<" shows, but only when the user has just moved backwards or renamed photos stay in
    /// the list (otherwise going back is rare, and its decode would only delay the next photo's).
    QList<QByteArray> photosToDecodeAhead() const;

    /// Appends the chosen paths, cleaned, that the list does not hold yet (letter case ignored, or another
    /// spelling of a listed file) and selects the list's first photo.
    void addChosen(const QList<QByteArray> &paths);
    /// Appends what FolderScan::list gave, or a slice of it. The selection stays.
    void appendListed(const FolderScan::Listed &listed);
    /// Appends every path in order, cleaned: a file as it is, a folder as the pictures directly in it (in
    /// natural name order, none the list holds already), no file listed twice. The selection stays.
    void appendDropped(const QList<QByteArray> &paths) { appendListed(FolderScan::list(paths)); }
    /// How paths given from outside reach the list.
    enum class HandOver { Dropped, AtStart, ByAnotherStart };
    /// Appends a slice of the paths handed over. A later start's go in only where the list holds no path
    /// equal to them with letter case ignored either: it knew nothing of this list. The selection stays.
    void appendHandedOver(FolderScan::Listed slice, HandOver how);
    /// Once all that was handed over is in, selects the photo to put in front of the user: at start the first
    /// photo when none is selected; from a later start the first of its photos, in the row the list holds it
    /// in. False when there is none to show, as after a drop.
    bool selectAfterHandOver(const FolderScan::Listed &listed, HandOver how);
    /// Empties the list and forgets the photo in front of the user. Can be undone. An empty list stays as
    /// it is, and so does what Undo takes back.
    void clear();

    /// Writes the list to a list file. Throws Failure with the text to show.
    void saveList(const QByteArray &path) const;
    /// Replaces the list with a list file's paths and selects the first, if any: readList() and
    /// takeLoadedList() at once. Throws Failure; the list is then as it was. Can be undone.
    void loadList(const QByteArray &path);
    /// A list file's paths, cleaned, with the files they name, each file once. A file that cannot be read is
    /// tried once more under its name in the locale's encoding. Throws Failure. Reads the file system only:
    /// safe on any thread.
    static QList<FolderScan::TakenPath> readList(const QByteArray &path);
    /// A list file's paths as readList() gives them, made ready to take the list's place.
    struct LoadedList
    {
        QList<QByteArray> paths; // as the list holds them
        QList<PhotoLookup::FileKey> files; // the file each named as it was read
        ShotPairs seen; // what the pairing of a RAW with its JPEG learns of them
    };
    /// Makes the paths readList() gives ready for the list, on the thread that read them: a RAW whose JPEG
    /// they hold too goes along with it when companions are renamed along. Safe on any thread.
    static LoadedList prepareLoadedList(const QList<FolderScan::TakenPath> &taken, bool renameCompanions);
    /// Replaces the list with a list file's paths, each file once, in one step: the lookup of a long list is
    /// worked out on other threads meanwhile. Can be undone.
    void takeLoadedList(LoadedList loaded);

    /// The list change that Undo takes back first, until the list changes in any other way.
    using ListChange = UndoCommand::ListChange;
    ListChange undoableListChange() const { return m_log.undoableListChange(); }

    /// Renames the selected photo (and its companions, when the option is on) in its own folder to the
    /// typed parts (their folder is ignored), the date taken before them when the option asks and the photo
    /// is on screen, and moves the list on as the options say: every row naming a
    /// renamed file leaves, and the photo that followed the selected row is selected. Only a file is
    /// renamed, and only the one that was shown.
    RenameOutcome renameCurrent(const NameParts &typed);

    /// Sends the selected photo, with the companions a rename would take along, to the desktop's trash: all
    /// of them or none, and only the file that was shown. Every row naming one of them leaves the list
    /// whatever the options say, and the photo that followed the selected row is selected. Can be undone.
    RenameOutcome trashCurrent();

    /// What Return would do now with the typed parts (the date put in as renameCurrent puts it): the photo's
    /// new path, with the counter it would get in
    /// its folder, and the new paths of the companion files going along. An empty path when no photo is
    /// selected or no name is typed. Return renames as this says, unless the folder changes meanwhile.
    /// How the new name's extension stands to the photo's own.
    enum class Extension { Kept, Changed, Missing };
    struct NewName
    {
        QByteArray path;
        int companions = 0;
        QList<QByteArray> companionPaths; // where the companions go along to, in the order they move
        Extension extension = Extension::Kept;
        QString refusal; // why Return would refuse the name; the path is empty then
        bool noDateTaken = false; // the date was asked for, but the photo on screen records none
    };
    /// With ChecksOnly, only what is told before the path is worked out (the refusal, the extension, the
    /// date): no folder is read, as one of a hundred thousand files takes a while.
    enum class Foresee { Everything, ChecksOnly };
    NewName newNameFor(const NameParts &typed, Foresee foresee = Foresee::Everything) const;

    /// The text to put in the name box for text typed into it: "_" for a plain space while the option is on.
    QString typedIntoName(const QString &typed) const;

    /// The picture on screen was decoded from this file of the photo's, and records this date taken (if any):
    /// once it is the current photo's own, a rename starts with its date when the option asks for it.
    void pictureOnScreen(const QByteArray &photo, const FileSystem::FileIdentity &file,
                         const std::optional<QDate> &taken);
    /// The preview shows no decoded picture of a photo (nothing, a placeholder, a failure).
    void noPictureOnScreen();

    /// Keeps the name typed for the photo, not yet given, for when it is shown again; the photo's own name
    /// forgets it.
    void keepTypedName(const QByteArray &photo, const QByteArray &name);
    /// The name typed for the photo and not given yet, if any: the box shows it when the photo comes back.
    std::optional<QByteArray> typedNameFor(const QByteArray &photo) const;

    /// The names typed for this run's renames, the latest first, each once.
    const QList<QByteArray> &namesUsed() const { return m_namesUsed; }

    /// This run's steps that can be undone, oldest first: renames and changes of the whole list.
    const UndoLog &undoLog() const { return m_log; }
    bool canRedo() const { return m_log.nextRedo() != nullptr; }
    /// Takes back the step (the last when none is given). A rename's files go back under their old names,
    /// never replacing anything; the rows it took out of the list go back where they were, and the photo is
    /// selected. After Clear list or Load list the list comes back as it stood: its paths, the selection and
    /// the photo that was in front of the user.
    UndoOutcome undo(std::optional<qsizetype> step = std::nullopt);
    /// Does the last undone rename again, to the same names. The selection changes only when it is done.
    RenameOutcome redo();

signals:
    /// A rename was done, undone or done again, or the list was cleared or loaded: what can be undone and
    /// redone has changed.
    void undoChanged();

private:
    /// The rows that name the photo's file, first to last.
    QList<int> rowsNaming(const QByteArray &photo) const;
    /// The rows that name any of the files, first to last.
    QList<int> rowsNamingAny(const QList<QByteArray> &files) const;
    /// A rename of the current photo as it would be done now, its companions with it when the option asks.
    RenamePlanner::Plan planRename(const NameParts &typed, bool knownCompanions) const;
    /// Why the current photo cannot be renamed or sent to the trash as it stands: not a file, or another file
    /// than the one shown. The file under its name now, when it may.
    std::variant<RenameOutcome, std::optional<FileSystem::FileIdentity>>
    currentFileAsShown(const QString &notAFile, const QString &changed) const;
    /// Records the step done to the current photo: its rows leave the list (when they do) and the step can be
    /// undone. What the window is to do next.
    AfterRename recordDone(const std::shared_ptr<UndoCommand> &step, const QList<int> &leaving, bool leaves);
    /// True when the picture on screen is the current photo's, decoded from the file the user saw.
    bool currentPhotoIsOnScreen() const;
    /// The typed parts with the date the photo on screen records before them, when the option asks for it.
    NameParts withDateTaken(const NameParts &typed) const;
    /// Appends the runs of paths taken in, each where the list holds no path naming the same file (and, when
    /// the run says so, none equal to it with letter case ignored); a RAW and the JPEG or HEIF of its shot
    /// as one row when companions go along.
    void appendTaken(QList<std::pair<QList<FolderScan::TakenPath>, bool>> runs);
    /// The list as the pairing of a RAW with its JPEG or HEIF asks it.
    ShotPairs::Listed listedForShotPairs() const;
    /// The row stands for another photo from now on, in its place.
    void replaceRow(int row, const QByteArray &path);
    /// Keeps the list as it stands, for the change about to replace it to be undone.
    void keepListBefore(ListChange change);
    /// The list changed in another way: the list kept can no longer come back.
    void forgetListBefore();
    /// Puts back what the undone step took out of the list and selects its photo.
    void putBackAfterUndo(const UndoCommand &step);
    /// Selects the row that holds exactly this path, if any; else, when asked, the first that holds it with
    /// letter case ignored. False when none is selected.
    bool selectRowHolding(const QByteArray &path, bool orWithLetterCaseIgnored = false);
    /// Takes the rows out of the list and selects the photo that followed the selected one; records them.
    AfterRename removeRowsAndSelectFollower(const QList<int> &leaving, UndoCommand &step);

    PhotoList *m_photos;
    QItemSelectionModel *m_selection;
    Options m_options;
    QByteArray m_currentPhoto;
    std::optional<FileSystem::FileIdentity> m_currentFile; // what stood under its name when it was shown
    bool m_movingBackwards = false; // the last step was "<<"
    UndoLog m_log; // renames, moves to the trash and changes of the whole list
    QList<QByteArray> m_namesUsed;
    QHash<QByteArray, QByteArray> m_typedNames; // by photo: what was typed for it and not given yet
    ShotPairs m_shotPairs; // what has come in, to fold a RAW and its JPEG into one row
    mutable RenamePlanner m_planner; // keeps the companions it found, for the name foreseen at each key
    struct OnScreen
    {
        QByteArray photo;
        FileSystem::FileIdentity file;
        std::optional<QDate> taken;
    };
    std::optional<OnScreen> m_onScreen; // the decoded picture the preview shows
};
