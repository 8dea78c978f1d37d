#pragma once

#include "FailureGuard.h"
#include "MainWindowLayout.h"
#include "NamingSession.h"

#include <QObject>

#include <functional>
#include <optional>

class Desktop;
class NewNameCaption;
class PreviewLoader;
class QAction;
class QStringListModel;
class QWidget;

/// The naming loop of the window: Return renames the photo on screen to the name in the boxes, once its
/// picture is there, and moves on; the line under the photo says the name Return gives; undo and redo, and
/// their menu entries; the names used offered in the name box.
class RenameFlow : public QObject
{
    Q_OBJECT

public:
    /// The undo and redo entries are the window's menu entries, kept up to date here.
    RenameFlow(NamingSession &naming, PreviewLoader &loader, const MainWindowLayout::Controls &controls,
               QAction &undo, QAction &redo, Desktop &desktop, QWidget &window,
               FailureReporter reportFailure);

    /// Renames the photo shown to the name in the boxes; when its picture is still on its way, once it is
    /// shown (or has failed), so that no name is given to a photo the user has not seen. The keys typed
    /// meanwhile wait for the photo after it.
    void renameCurrentPhoto();
    /// Sends the photo shown, with its companions, to the desktop's trash, once its picture is there, and
    /// moves on as a rename does.
    void trashCurrentPhoto();
    /// Takes back what was done last: a rename, a Clear list or a Load list.
    void undoLast();
    void redoRename();
    /// This run's renames in a window of their own, any of them to be undone.
    void showRenamedPhotos();
    /// Shows along the preview's bottom edge the file name Return would give now, or why it would not.
    void updateNewNameCaption();

signals:
    /// The session has selected a photo to put in front of the user, with the name box ready.
    void photoToShow();
    /// The photo stays in the list after its rename: the one after it is to be shown, the name box ready.
    void stepRequested(int step);
    /// The last photo left the list.
    void listDone();

private:
    /// Takes back the step (the last when none is given) and shows its photo.
    void undoStep(std::optional<qsizetype> step = std::nullopt);
    /// Does the step to the photo shown now, or once its picture is shown (or has failed) when it is still on
    /// its way, so that nothing is done to a photo the user has not seen. The keys typed meanwhile wait for
    /// the photo after it; the step says whether they may go on to it.
    void whenShown(const std::function<bool()> &step);
    /// What the boxes hold now; the folder is the photo's.
    NameParts typedParts() const;
    /// False when a box said why the photo was not renamed.
    bool renameCurrentPhotoTo(const NameParts &typed);
    /// Shows what the step led to. False when a box said why nothing moved: the keys typed after the step go
    /// with it, as they were meant for a photo not reached.
    bool moveOnAfterRename(const NamingSession::RenameOutcome &outcome);
    /// The photo's file changed since it was shown: it is shown again, the typed name kept.
    void showCurrentPhotoAgain();
    void updateUndoEntries();

    NamingSession &m_naming;
    PreviewLoader &m_loader;
    MainWindowLayout::Controls m_controls;
    QAction &m_undo;
    QAction &m_redo;
    Desktop &m_desktop;
    QWidget &m_window;
    FailureReporter m_reportFailure;
    NewNameCaption *m_caption;
    QStringListModel *m_namesUsed; // offered as the user types a name
};
