/*
 * Builds the main window from its parts and wires every control, menu entry and part signal to the
 * naming session, photo intake, preview loader and rename flow. The constructor's order matters:
 * each part is made only after the parts it is handed exist, and the bindings come last because
 * their handlers dereference those parts. Nearly every handler goes through guarded(), so a
 * failure it lets through is shown by showFailure() instead of ending the program. Every way of
 * reaching a photo ends in showSelectedPhoto(), so the boxes, caption, preview and decode-ahead
 * are refreshed the same way each time.
 */
#include "MainWindow.h"

#include "Desktop.h"
#include "FileNameEdit.h"
#include "FileNames.h"
#include "HelpEntries.h"
#include "MainMenus.h"
#include "MainWindowLayout.h"
#include "NamingSession.h"
#include "PhotoIntake.h"
#include "PhotoList.h"
#include "PhotoListView.h"
#include "PreviewLoader.h"
#include "PreviewWidget.h"
#include "ProgramInfo.h"
#include "RenameFlow.h"
#include "ScreenRoom.h"

#include <QAction>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// A list file's filter in the dialogs that save and load one.
QString listFileFilter()
{
    // Pairs of caption and pattern separated by "|", translatable like the window's other texts.
    return MainWindow::tr("Text files (*.txt)|*.txt|All files (*)|*");
}

} // namespace

// m_reportFailure is built after m_desktop, which it needs through showFailure(), because members
// are initialised in declaration order.
MainWindow::MainWindow(Desktop &desktop, QWidget *parent)
    : QMainWindow(parent)
    , m_desktop(desktop)
    , m_reportFailure([this](const QString &message) { showFailure(message); })
    , m_naming(new NamingSession(this))
    , m_controls(MainWindowLayout::build(this))
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(ProgramInfo::applicationName());
    setCentralWidget(m_controls.client);
    m_controls.photoListView->setModel(&m_naming->photos());
    m_controls.photoListView->useSelection(m_naming->selection());
    // The loader draws into the preview that the layout built, so it must come after m_controls.
    m_previewLoader = new PreviewLoader(*m_controls.preview, this);
    m_intake = new PhotoIntake(*m_naming, m_desktop, *this, m_reportFailure);
    connect(m_intake, &PhotoIntake::busyChanged, this, [this](bool busy) {
        if (busy)
            m_controls.photoListView->setCursor(Qt::BusyCursor);
        else
            m_controls.photoListView->unsetCursor();
    });
    // The menus must exist before RenameFlow, which takes the undo and redo entries, and before
    // HelpEntries, which takes the whole set.
    m_menus = MainMenus::build(*menuBar());
    m_renameFlow = new RenameFlow(*m_naming, *m_previewLoader, m_controls, *m_menus.undo, *m_menus.redo,
                                  m_desktop, *this, m_reportFailure);
    // Each text typed into the name box passes through the naming session, which decides what the
    // box keeps.
    m_controls.nameEdit->setTypingRule(
        [this](const QString &typed) { return m_naming->typedIntoName(typed); });
    m_controls.nameEdit->setFocus();
    m_help = new HelpEntries(m_menus, m_desktop, m_reportFailure, *this);
    // Binding comes after every part exists, since the handlers dereference m_intake, m_renameFlow
    // and the others.
    bindMenus();
    connectHandlers();
    // Sets the check marks and preview mode from the session's options, then refreshes the caption
    // through the rename flow, which is why it runs after the flow is made.
    applyOptions();
    setInitialSize();
}

MainWindow::~MainWindow() = default;

void MainWindow::bindMenus()
{
    // Each entry's triggered signal runs its handler wrapped by guarded(), so a failing handler
    // reports instead of propagating.
    const auto bind = [this](QAction *entry, auto handler) {
        connect(entry, &QAction::triggered, this, guarded(handler));
    };
    bind(m_menus.addImages, [this] { m_intake->addImages(); });
    bind(m_menus.saveList, [this] { saveList(); });
    bind(m_menus.loadList, [this] { loadList(); });
    bind(m_menus.undo, [this] { m_renameFlow->undoLast(); });
    bind(m_menus.redo, [this] { m_renameFlow->redoRename(); });
    bind(m_menus.renamedPhotos, [this] { m_renameFlow->showRenamedPhotos(); });
    bind(m_menus.quit, [this] { close(); });
    bind(m_menus.moveToTrash, [this] { m_renameFlow->trashCurrentPhoto(); });
    bind(m_menus.clearList, [this] { clearList(); });
    // Each option entry flips one bool member of Options, chosen by pointer to member.
    bind(m_menus.keepAspectRatio, [this] { toggleOption(&Options::keepAspectRatio); });
    bind(m_menus.stretchToFit, [this] { toggleOption(&Options::stretchToFit); });
    bind(m_menus.removeRenamed, [this] { toggleOption(&Options::removeRenamedFromList); });
    bind(m_menus.spaceToUnderscore, [this] { toggleOption(&Options::spaceToUnderscore); });
    bind(m_menus.renameCompanions, [this] { toggleOption(&Options::renameCompanions); });
    bind(m_menus.startWithDateTaken, [this] { toggleOption(&Options::startWithDateTaken); });
}

void MainWindow::connectHandlers()
{
    const auto bind = [this](auto *sender, auto signal, auto handler) {
        connect(sender, signal, this, guarded(handler));
    };
    bind(m_controls.addImagesButton, &QPushButton::clicked, [this] { m_intake->addImages(); });
    bind(m_controls.goButton, &QPushButton::clicked, [this] { m_renameFlow->renameCurrentPhoto(); });
    // Return in the name box clicks Go, so it runs the same guarded rename handler as the button.
    connect(m_controls.nameEdit, &FileNameEdit::submitted, m_controls.goButton, &QPushButton::click);
    // Stepping with the buttons leaves the keyboard where it is; the name box is not readied.
    bind(m_controls.previousButton, &QPushButton::clicked, [this] { goToPhoto(-1, false); });
    bind(m_controls.nextButton, &QPushButton::clicked, [this] { goToPhoto(1, false); });
    bind(m_controls.photoListView, &PhotoListView::rowChosen, [this](int row, bool byMouse) {
        m_naming->selectRow(row);
        // A click puts the photo in front of the user; moving with the keys stays in the list.
        if (byMouse)
            showSelectedPhotoReadyToName();
        else
            showSelectedPhoto();
    });
    bind(m_controls.nameEdit, &FileNameEdit::stepRequested, [this](int step) { goToPhoto(step, true); });
    bind(m_previewLoader, &PreviewLoader::pictureFailed,
         [this](const QByteArray &path, const QString &message, const QString &details) {
             // A failure for a photo no longer in front of the user, such as one reported late for
             // a photo already stepped past, is dropped.
             if (path == m_naming->currentPhoto())
                 showFailure(message, details);
         });
    // What the intake and the naming loop put in front of the user is shown here, the same way every time.
    bind(m_intake, &PhotoIntake::photoToShow, [this] { showSelectedPhotoReadyToName(); });
    // Not wrapped by guarded(): it only draws the quick-start picture into a blank preview.
    connect(m_intake, &PhotoIntake::nothingToShowAtStart, this,
            [this] { MainWindowLayout::showQuickStartIfBlank(m_controls.preview); });
    bind(m_renameFlow, &RenameFlow::photoToShow, [this] { showSelectedPhotoReadyToName(); });
    bind(m_renameFlow, &RenameFlow::stepRequested, [this](int step) { goToPhoto(step, true); });
    bind(m_renameFlow, &RenameFlow::listDone, [this] {
        clearPhotoAndBoxes();
        sayListIsDone();
    });
}

void MainWindow::setInitialSize()
{
    const QSize client = m_controls.clientSize;
    // A native menu bar sits outside the window and takes none of its height; otherwise its hint
    // is added, e.g. 884x564 with a 22-pixel bar asks for 884x586.
    const int menuHeight = menuBar()->isNativeMenuBar() ? 0 : menuBar()->sizeHint().height();
    ScreenRoom::sizeAndCentre(*this, { client.width(), client.height() + menuHeight });
}

void MainWindow::showFailure(const QString &message, const QString &details)
{
    m_desktop.showMessage(this, message, tr("Ops..."), MessageIcon::Error, details);
}

void MainWindow::addDroppedFiles(const QList<QByteArray> &paths)
{
    m_intake->addDropped(paths);
}

bool MainWindow::listingFolders() const
{
    return m_intake->busy();
}

void MainWindow::openAtStart(const QList<QByteArray> &paths)
{
    m_intake->addGiven(paths, NamingSession::HandOver::AtStart);
}

void MainWindow::openFromAnotherStart(const QList<QByteArray> &paths)
{
    m_intake->addGiven(paths, NamingSession::HandOver::ByAnotherStart);
}

void MainWindow::clearList()
{
    m_naming->clear();
    clearPhotoAndBoxes();
    // The caption depends on the current photo, which clearing removes.
    m_renameFlow->updateNewNameCaption();
}

void MainWindow::saveList()
{
    const QByteArray path
        = m_desktop.chooseFileToSave(this, FileDialogKind::SaveList, listFileFilter(), QStringLiteral("txt"));
    // An empty path, as when no file was chosen, saves nothing.
    if (!path.isEmpty())
        m_naming->saveList(path);
}

void MainWindow::loadList()
{
    const QByteArray path = m_desktop.chooseFileToOpen(this, FileDialogKind::LoadList, listFileFilter());
    if (path.isEmpty())
        return;
    m_intake->loadList(path);
}

AboutDialog &MainWindow::aboutDialog()
{
    return m_help->aboutDialog();
}

void MainWindow::toggleOption(bool Options::*option)
{
    Options &options = m_naming->options();
    // The option is flipped in place in the session's own Options; applyOptions() then re-syncs
    // every check mark and the preview from it.
    options.*option = !(options.*option);
    applyOptions();
}

void MainWindow::applyOptions()
{
    const Options &options = m_naming->options();
    m_menus.keepAspectRatio->setChecked(options.keepAspectRatio);
    m_menus.stretchToFit->setChecked(options.stretchToFit);
    m_menus.removeRenamed->setChecked(options.removeRenamedFromList);
    m_menus.spaceToUnderscore->setChecked(options.spaceToUnderscore);
    m_controls.preview->setProportional(options.keepAspectRatio);
    m_controls.preview->setStretch(options.stretchToFit);
    m_menus.renameCompanions->setChecked(options.renameCompanions);
    m_menus.startWithDateTaken->setChecked(options.startWithDateTaken);
    m_renameFlow->updateNewNameCaption();
}

void MainWindow::showSelectedPhoto(bool readyTheNameBox)
{
    // With no photo selected, the boxes and preview keep what they show.
    if (!m_naming->hasSelection())
        return;
    const QByteArray path = m_naming->currentPhoto();
    // However the photo was reached, it is shown the same way: the boxes filled, the name selected, and a
    // picture that cannot be shown said in a box once they are.
    {
        // The line under the photo follows the two boxes once both are filled, not the name beside the
        // previous photo's extension, nor the previous photo's name beside this one.
        const QSignalBlocker quietName(m_controls.nameEdit);
        // Both blockers end at the closing brace, so the caption is refreshed below only once both
        // boxes hold the new photo's parts.
        const QSignalBlocker quietExtension(m_controls.extensionEdit);
        // A name typed for it earlier, and not given, comes back.
        m_controls.nameEdit->setFileName(m_naming->typedNameFor(path).value_or(FileNames::baseNameOf(path)));
        m_controls.extensionEdit->setFileName(FileNames::extensionOf(path));
    }
    QString loadFailure;
    QString loadFailureDetails;
    // A picture that fails to load is kept as text, so the boxes, caption and selection below are
    // still set before the message box appears.
    try {
        m_previewLoader->show(path);
    } catch (...) {
        loadFailure = failureMessage(std::current_exception());
        loadFailureDetails = failureDetails(std::current_exception());
    }
    // Starts decoding the photos that a step would show next, once the current one is requested.
    decodeAhead();
    m_renameFlow->updateNewNameCaption();
    m_controls.nameEdit->selectAll();
    if (readyTheNameBox)
        readyNameBox();
    if (!loadFailure.isEmpty())
        showFailure(loadFailure, loadFailureDetails);
}

void MainWindow::showSelectedPhotoReadyToName()
{
    showSelectedPhoto(true);
}

void MainWindow::clearPhotoAndBoxes()
{
    m_previewLoader->clear(); // no photo is left for a Return that waited
    m_controls.nameEdit->clearFileName();
    m_controls.extensionEdit->clearFileName();
}

void MainWindow::decodeAhead(const QList<QByteArray> &first)
{
    // The paths given first are decoded before the session's own list of photos that "<<" and ">>"
    // would show.
    m_previewLoader->decodeAhead(first + m_naming->photosToDecodeAhead());
}

void MainWindow::goToPhoto(int step, bool readyTheNameBox)
{
    // No step, such as with an empty list, leaves everything as it is.
    const std::optional<NamingSession::Step> next = m_naming->stepBy(step);
    if (!next)
        return;
    // Passing the end still moves on to the row given, after telling the user the list is done.
    if (next->passesEnd)
        sayListIsDone();
    m_naming->selectRow(next->row);
    showSelectedPhoto(readyTheNameBox);
}

void MainWindow::readyNameBox()
{
    // Selecting the whole name lets typing replace it at once.
    m_controls.nameEdit->selectAll();
    m_controls.nameEdit->setFocus();
}

void MainWindow::sayListIsDone()
{
    // The window title is the box's caption, and no icon is shown.
    m_desktop.showMessage(this, tr("Done:)"), windowTitle(), MessageIcon::None);
}
