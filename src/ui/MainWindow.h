#pragma once

#include "FailureGuard.h"
#include "MainMenus.h"
#include "MainWindowLayout.h"
#include "NamingSession.h"
#include "Options.h"

#include <QByteArray>
#include <QDate>
#include <QMainWindow>

#include <type_traits>

class AboutDialog;
class FolderListings;
class NewNameCaption;
class QStringListModel;
class Desktop;
class PreviewLoader;

/// The main window: preview, photo list and the bottom panel with the name boxes. It lays them out,
/// holds the menus and binds the controls to the naming flow, whose answers it shows.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(Desktop &desktop, QWidget *parent = nullptr);
    ~MainWindow() override;

    const NamingSession &naming() const { return *m_naming; }

    /// Shows a failure no handler caught, and lets the program go on.
    void showFailure(const QString &message);
    /// Appends every path handed to the program (dropped on the window, or sent by the desktop), in the order
    /// handed over; folders are listed on a worker thread, so their pictures may come a moment later.
    void addDroppedFiles(const QList<QByteArray> &paths);
    /// True while folders handed over are still being listed.
    bool listingFolders() const;
    /// Takes the paths the program was started with, as a drop; those that name no file or folder are
    /// left out. With no photo in front of the user yet, the first is shown, the name box ready.
    void openAtStart(const QList<QByteArray> &paths);
    /// Takes the paths a later start of the program handed over, as openAtStart does, but lists none twice
    /// and shows the first of them, whatever photo was in front of the user, the name box ready.
    void openFromAnotherStart(const QList<QByteArray> &paths);
    /// The About box, made the first time it is asked for: a start does not need it.
    AboutDialog &aboutDialog();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void bindMenus();
    void connectHandlers();
    void setInitialSize();

    void addImages();
    void clearList();
    void saveList();
    void loadList();
    void showAboutBox();
    /// Flips one of the options and shows the result.
    void toggleOption(bool Options::*option);
    void applyOptions();

    /// Shows the selected photo with its name (or the one typed for it earlier) selected in the name box, and
    /// says in a box why its picture cannot be shown; readying the name box gives it the keyboard too.
    void showSelectedPhoto(bool readyTheNameBox = false);
    void showSelectedPhotoReadyToName();
    void clearPhotoAndBoxes();
    void goToPhoto(int step, bool readyTheNameBox);
    void readyNameBox();
    void sayListIsDone();
    /// Renames the photo shown to the name in the boxes; when its picture is still on its way, once it is
    /// shown (or has failed), so that no name is given to a photo the user has not seen. The keys typed
    /// meanwhile wait for the photo after it.
    void renameCurrentPhoto();
    /// What the boxes hold now; the folder is the photo's.
    NameParts typedParts() const;
    /// Shows along the preview's bottom edge the file name Return would give now.
    void updateNewNameCaption();
    /// False when a box said why the photo was not renamed.
    bool renameCurrentPhotoTo(const NameParts &typed);
    /// The photo's file changed since it was shown: it is shown again, the typed name kept.
    void showCurrentPhotoAgain();
    void moveOnAfterRename(const NamingSession::RenameOutcome &outcome);
    /// Takes back what was done last: a Clear list or Load list, else the last rename.
    void undoLast();
    /// Takes back the rename (the last when none is given) and shows its photo.
    void undoRename(std::optional<qsizetype> rename = std::nullopt);
    void redoRename();
    void updateUndoEntries();
    void showRenamedPhotos();
    /// How paths reach the window: dropped (appended, nothing shown), given at start (the first shown when no
    /// photo is), or from another start (none listed twice, the first of them shown).
    enum class HandedOver { Dropped, AtStart, ByAnotherStart };
    /// Takes paths given from outside; those that name no file or folder are named in a box instead.
    void openGiven(const QList<QByteArray> &paths, HandedOver how);
    /// Appends the paths after those handed over before (on a worker unless they are a few files), in slices,
    /// then shows what their way in asks for; given at a start or by another, those that name nothing are
    /// left out and said.
    void appendHandedOver(const QList<QByteArray> &paths, HandedOver how);
    /// Appends a slice of the paths handed over.
    void takeListed(FolderScan::Listed listed, HandedOver how);
    void showFirstPhotoIfNoneIs();
    /// Selects the first photo listed, in the row the list holds it in, and shows it with the name box ready.
    void showFirstOf(const FolderScan::Listed &listed);
    /// Names, in one box, the paths given at start that name nothing.
    void sayNotFound(const QList<QByteArray> &paths);

    /// Decodes ahead the photos that ">>" and "<<" would show next, after the ones first given.
    void decodeAhead(const QList<QByteArray> &first = {});

    /// Wraps a handler so that a failure it lets through reaches showFailure: the one way the event loop
    /// calls into the window. The handler takes all of its signal's arguments, or none.
    template<typename Handler> auto guarded(Handler handler)
    {
        return [this, handler](const auto &...arguments) {
            runGuarded(m_reportFailure, [&] {
                if constexpr (std::is_invocable_v<const Handler &, decltype(arguments)...>)
                    handler(arguments...);
                else
                    handler();
            });
        };
    }

    Desktop &m_desktop;
    FailureReporter m_reportFailure;
    NamingSession *m_naming = nullptr;
    MainWindowLayout::Controls m_controls;
    PreviewLoader *m_previewLoader = nullptr;

    MainMenus::Entries m_menus;

    AboutDialog *m_aboutDialog = nullptr; // made when first shown
    NewNameCaption *m_newNameCaption = nullptr;
    QStringListModel *m_namesUsed = nullptr; // offered as the user types a name

    FolderListings *m_folderListings = nullptr;
    bool m_startingLoadedList = false; // the list is emptied for a list file's paths, which keep coming
};
