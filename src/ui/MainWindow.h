#pragma once

#include "FailureGuard.h"
#include "MainMenus.h"
#include "MainWindowLayout.h"
#include "NamingSession.h"
#include "Options.h"

#include <QByteArray>
#include <QMainWindow>

class AboutDialog;
class HelpEntries;
class Desktop;
class PhotoIntake;
class PreviewLoader;
class RenameFlow;

/// The main window: preview, photo list and the bottom panel with the name boxes. It lays them out,
/// holds the menus and binds the controls to the naming flow, whose answers it shows.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(Desktop &desktop, QWidget *parent = nullptr);
    ~MainWindow() override;

    const NamingSession &naming() const { return *m_naming; }

    /// Shows a failure no handler caught, and lets the program go on; the details, a library's own words,
    /// on request.
    void showFailure(const QString &message, const QString &details = {});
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
private:
    void bindMenus();
    void connectHandlers();
    void setInitialSize();

    void clearList();
    void saveList();
    void loadList();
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
    /// Decodes ahead the photos that ">>" and "<<" would show next, after the ones first given.
    void decodeAhead(const QList<QByteArray> &first = {});

    /// Wraps a handler so that a failure it lets through reaches showFailure.
    template<typename Handler> auto guarded(Handler handler) { return guardedBy(m_reportFailure, handler); }

    Desktop &m_desktop;
    FailureReporter m_reportFailure;
    NamingSession *m_naming = nullptr;
    MainWindowLayout::Controls m_controls;
    PreviewLoader *m_previewLoader = nullptr;
    PhotoIntake *m_intake = nullptr;
    MainMenus::Entries m_menus;
    RenameFlow *m_renameFlow = nullptr;

    HelpEntries *m_help = nullptr; // the About box, the help window and the web pages
};
