#include "MainWindow.h"

#include "AboutDialog.h"
#include "Desktop.h"
#include "FileNameEdit.h"
#include "FileNames.h"
#include "FolderListings.h"
#include "MainMenus.h"
#include "MainWindowLayout.h"
#include "NamingSession.h"
#include "NewNameCaption.h"
#include "PhotoList.h"
#include "PhotoListView.h"
#include "PictureFormats.h"
#include "PlayingTime.h"
#include "PreviewLoader.h"
#include "PreviewWidget.h"
#include "ProgramInfo.h"
#include "RenamedPhotosDialog.h"
#include "ScreenRoom.h"
#include "WebAddresses.h"
#include "platform/FileSystem.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStringListModel>

namespace {

// A list file up to this size (some thousand paths) is read at once; a longer one on a thread.
constexpr qint64 SmallListFileBytes = 64 * 1024;

QList<QByteArray> localPathsOf(const QMimeData *data)
{
    QList<QByteArray> paths;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            paths.append(FileSystem::pathFromFileUrl(url));
    }
    return paths;
}

} // namespace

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
    m_previewLoader = new PreviewLoader(*m_controls.preview, this);
    m_newNameCaption = new NewNameCaption(m_controls.preview);
    m_folderListings = new FolderListings(this);
    // A list cleared or put back drops the paths still coming in: none of them comes after it.
    connect(&m_naming->photos(), &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        if (!m_startingLoadedList)
            m_folderListings->dropAll();
    });
    connect(m_folderListings, &FolderListings::busyChanged, this, [this](bool busy) {
        if (busy)
            m_controls.photoListView->setCursor(Qt::BusyCursor);
        else
            m_controls.photoListView->unsetCursor();
    });
    // The names of this run's renames are offered as the user types; Down and Up choose one. Return with
    // none chosen renames to what was typed.
    m_namesUsed = new QStringListModel(this);
    m_controls.nameEdit->offerNames(m_namesUsed);
    m_controls.nameEdit->setTypingRule(
        [this](const QString &typed) { return m_naming->typedIntoName(typed); });
    m_controls.nameEdit->setFocus();
    bindMenus();
    connectHandlers();
    applyOptions();
    setInitialSize();
    setAcceptDrops(true);
}

MainWindow::~MainWindow() = default;

void MainWindow::bindMenus()
{
    m_menus = MainMenus::build(*menuBar());
    const auto bind = [this](QAction *entry, auto handler) {
        connect(entry, &QAction::triggered, this, guarded(handler));
    };
    const auto page = [this](const QUrl &address) {
        return [this, address] {
            m_desktop.openPage(this, address);
        };
    };
    bind(m_menus.addImages, [this] { addImages(); });
    bind(m_menus.saveList, [this] { saveList(); });
    bind(m_menus.loadList, [this] { loadList(); });
    bind(m_menus.undo, [this] { undoLast(); });
    bind(m_menus.redo, [this] { redoRename(); });
    bind(m_menus.renamedPhotos, [this] { showRenamedPhotos(); });
    bind(m_menus.quit, [this] { close(); });
    bind(m_menus.clearList, [this] { clearList(); });
    bind(m_menus.keepAspectRatio, [this] { toggleOption(&Options::keepAspectRatio); });
    bind(m_menus.stretchToFit, [this] { toggleOption(&Options::stretchToFit); });
    bind(m_menus.removeRenamed, [this] { toggleOption(&Options::removeRenamedFromList); });
    bind(m_menus.spaceToUnderscore, [this] { toggleOption(&Options::spaceToUnderscore); });
    bind(m_menus.renameCompanions, [this] { toggleOption(&Options::renameCompanions); });
    bind(m_menus.startWithDateTaken, [this] { toggleOption(&Options::startWithDateTaken); });
    bind(m_menus.about, [this] { showAboutBox(); });
    bind(m_menus.applicationAbout, [this] { showAboutBox(); });
    bind(m_menus.howToUse, page(WebAddresses::HelpPage));
    bind(m_menus.homePage, page(WebAddresses::HomePage));
    bind(m_menus.secondSite, page(WebAddresses::SecondSite));
    updateUndoEntries();
}

void MainWindow::connectHandlers()
{
    const auto bind = [this](auto *sender, auto signal, auto handler) {
        connect(sender, signal, this, guarded(handler));
    };
    bind(m_controls.addImagesButton, &QPushButton::clicked, [this] { addImages(); });
    bind(m_controls.goButton, &QPushButton::clicked, [this] { renameCurrentPhoto(); });
    connect(m_controls.nameEdit, &FileNameEdit::submitted, m_controls.goButton, &QPushButton::click);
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
    bind(m_previewLoader, &PreviewLoader::pictureShown, [this] { updateNewNameCaption(); });
    bind(m_previewLoader, &PreviewLoader::pictureFailed,
         [this](const QByteArray &path, const QString &message) {
             if (path == m_naming->currentPhoto())
                 showFailure(message);
         });
    connect(m_naming, &NamingSession::undoChanged, this, &MainWindow::updateUndoEntries);
    // What Undo takes back is said under an emptied preview.
    bind(m_naming, &NamingSession::undoChanged, [this] { updateNewNameCaption(); });
    // A name typed for a photo stays with it while the user looks at others.
    bind(m_controls.nameEdit, &QLineEdit::textEdited,
         [this] { m_naming->keepTypedName(m_naming->currentPhoto(), m_controls.nameEdit->fileName()); });
    // The new name follows every keystroke in any of the boxes, and every photo put in front of the user.
    for (FileNameEdit *box :
         { m_controls.nameEdit, m_controls.prefixEdit, m_controls.suffixEdit, m_controls.extensionEdit })
        bind(box, &QLineEdit::textChanged, [this] { updateNewNameCaption(); });
}

void MainWindow::setInitialSize()
{
    const QSize client = MainWindowLayout::ClientSize;
    const int menuHeight = menuBar()->isNativeMenuBar() ? 0 : menuBar()->sizeHint().height();
    // On a small or highly scaled screen (1920 x 1080 at 200 % leaves 960 x 540) the window, title bar
    // included, still fits: the photo gets less room, the boxes and buttons keep theirs.
    const QScreen *display = screen();
    const QSize size = ScreenRoom::forWindow(display, { client.width(), client.height() + menuHeight });
    setMinimumSize(size);
    resize(size);
    // Never larger than the screens together: a window of 30000 x 30000 pixels would take gigabytes for
    // its drawing alone.
    if (display)
        setMaximumSize(display->virtualSize().expandedTo(size));
    if (display) {
        // Centred with its title bar, whose top stays on the screen.
        const QRect available = display->availableGeometry();
        const int frameHeight = height() + ScreenRoom::TitleBarAllowance;
        move(available.center().x() - width() / 2,
             std::max(available.top(), available.center().y() - frameHeight / 2));
    }
}

void MainWindow::showFailure(const QString &message)
{
    m_desktop.showMessage(this, message, tr("Ops..."), MessageIcon::Error);
}

void MainWindow::addImages()
{
    // The dialog opens on the entry that shows every photo, a phone's HEIC and a camera's RAW included;
    // the entries before it keep their places.
    constexpr int AllSupportedPicturesEntry = 2;
    // Every extension shown, in both letter cases: cameras write IMG_0042.JPG, phones IMG_0042.heic.
    QStringList patterns;
    for (const QByteArray &extension : PictureFormats::pictureExtensions())
        patterns << u"*."_qs + QString::fromLatin1(extension)
                 << u"*."_qs + QString::fromLatin1(extension).toUpper();
    QStringList videoPatterns;
    for (const QByteArray &extension : PictureFormats::videoExtensions())
        videoPatterns << u"*."_qs + QString::fromLatin1(extension)
                      << u"*."_qs + QString::fromLatin1(extension).toUpper();
    const QList<QByteArray> chosen = m_desktop.chooseFilesToOpen(
        this, FileDialogKind::AddImages,
        tr("Image files (JPEG, BMP ou PNG)|*.jpg;*.jpeg;*.bmp;*.png|All files (warning!)|*") + u'|'
            + tr("All supported pictures") + u'|' + patterns.join(u';') + u'|' + tr("Videos") + u'|'
            + videoPatterns.join(u';'),
        AllSupportedPicturesEntry);
    if (chosen.isEmpty())
        return;
    m_naming->addChosen(chosen);
    showSelectedPhotoReadyToName();
}

void MainWindow::addDroppedFiles(const QList<QByteArray> &paths)
{
    // Every path is appended in order, unless it names a file listed already; what is selected and shown
    // stays as it was.
    appendHandedOver(paths, HandedOver::Dropped);
}

void MainWindow::appendHandedOver(const QList<QByteArray> &paths, HandedOver how)
{
    FolderListings::Handlers handlers;
    handlers.slice = guarded([this, how](const FolderScan::Listed &slice) { takeListed(slice, how); });
    handlers.done = guarded([this, how](const FolderScan::Listed &listed, std::exception_ptr) {
        if (how == HandedOver::AtStart)
            showFirstPhotoIfNoneIs();
        else if (how == HandedOver::ByAnotherStart)
            showFirstOf(listed);
        if (!listed.missing.isEmpty())
            sayNotFound(listed.missing);
    });
    m_folderListings->list(paths, how != HandedOver::Dropped, std::move(handlers));
}

void MainWindow::takeListed(FolderScan::Listed listed, HandedOver how)
{
    if (how == HandedOver::ByAnotherStart) {
        // The other start knew nothing of this list: a photo it holds already stays in its place.
        for (auto &run : listed.runs)
            run.second = true;
    }
    m_naming->appendListed(listed);
}

bool MainWindow::listingFolders() const
{
    return m_folderListings->busy();
}

void MainWindow::showFirstPhotoIfNoneIs()
{
    if (!m_naming->hasSelection() && m_naming->photos().count() > 0) {
        m_naming->selectRow(0);
        showSelectedPhotoReadyToName();
    }
}

void MainWindow::showFirstOf(const FolderScan::Listed &listed)
{
    const auto run = std::find_if(listed.runs.cbegin(), listed.runs.cend(),
                                  [](const auto &run) { return !run.first.isEmpty(); });
    if (run == listed.runs.cend())
        return;
    const QByteArray &first = run->first.first().path;
    // The list may hold it already under another letter case, and then it was not listed again.
    const PhotoList &photos = m_naming->photos();
    const QList<int> rows = photos.rowsEqualTo(first);
    if (rows.isEmpty())
        return;
    const auto exact
        = std::find_if(rows.cbegin(), rows.cend(), [&](int row) { return photos.at(row) == first; });
    m_naming->selectRow(exact != rows.cend() ? *exact : rows.first());
    showSelectedPhotoReadyToName();
}

void MainWindow::openAtStart(const QList<QByteArray> &paths)
{
    openGiven(paths, HandedOver::AtStart);
}

void MainWindow::openFromAnotherStart(const QList<QByteArray> &paths)
{
    openGiven(paths, HandedOver::ByAnotherStart);
}

void MainWindow::openGiven(const QList<QByteArray> &paths, HandedOver how)
{
    // Those that name nothing are left out, and said once all are in.
    appendHandedOver(paths, how);
}

void MainWindow::sayNotFound(const QList<QByteArray> &paths)
{
    QStringList names;
    for (const QByteArray &path : paths)
        names.append(FileNames::forDisplay(path));
    m_desktop.showMessage(
        this,
        paths.size() == 1
            ? tr("\"%1\" could not be found, so it was not listed.").arg(names.first())
            : tr("%1 of the files given could not be found, so they were not listed.").arg(paths.size()),
        tr("Ops..."), MessageIcon::Error, names.join(u'\n'));
}

void MainWindow::clearList()
{
    if (m_naming->photos().items().isEmpty())
        return; // nothing to clear; what Undo brings back stays
    m_naming->clear();
    clearPhotoAndBoxes();
    updateNewNameCaption();
}

void MainWindow::saveList()
{
    const QByteArray path
        = m_desktop.chooseFileToSave(this, FileDialogKind::SaveList,
                                     tr("Text files (*.txt)|*.txt|All files (*)|*"), QStringLiteral("txt"));
    if (!path.isEmpty())
        m_naming->saveList(path);
}

void MainWindow::loadList()
{
    const QByteArray path = m_desktop.chooseFileToOpen(this, FileDialogKind::LoadList,
                                                       tr("Text files (*.txt)|*.txt|All files (*)|*"));
    if (path.isEmpty())
        return;
    // A long list file is read on a thread and comes in slices; the list is emptied for it only once it is
    // read, so that a file that cannot be read leaves the list as it was.
    const FileSystem::ReadOnlyFile file(path);
    const bool small = file.identity().size <= SmallListFileBytes;
    FolderListings::Handlers handlers;
    handlers.begin = guarded([this](const FolderScan::Listed &listed) {
        const QScopedValueRollback loading(m_startingLoadedList, true);
        m_naming->startLoadedList(listed.runs.isEmpty() ? 0 : listed.runs.first().first.size());
    });
    handlers.slice = guarded([this](const FolderScan::Listed &slice) {
        for (const auto &run : slice.runs)
            m_naming->appendLoaded(run.first);
    });
    handlers.done = guarded([this](const FolderScan::Listed &, std::exception_ptr failure) {
        if (failure)
            std::rethrow_exception(failure);
        if (m_naming->photos().count() > 0) {
            m_naming->selectRow(0);
            showSelectedPhotoReadyToName();
        }
    });
    m_folderListings->take(
        [path] {
            return FolderScan::Listed { { { NamingSession::readList(path), false } }, {} };
        },
        small, std::move(handlers));
}

void MainWindow::showAboutBox()
{
    AboutDialog &about = aboutDialog();
    about.setTexts(windowTitle(), ProgramInfo::applicationName() + u' ' + ProgramInfo::versionText());
    m_desktop.showModal(about);
}

AboutDialog &MainWindow::aboutDialog()
{
    if (!m_aboutDialog)
        m_aboutDialog = new AboutDialog(m_desktop, m_reportFailure, this);
    return *m_aboutDialog;
}

void MainWindow::toggleOption(bool Options::*option)
{
    Options &options = m_naming->options();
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
    updateNewNameCaption();
}

void MainWindow::showSelectedPhoto(bool readyTheNameBox)
{
    if (!m_naming->hasSelection())
        return;
    const QByteArray path = m_naming->currentPhoto();
    // However the photo was reached, it is shown the same way: the boxes filled, the name selected, and a
    // picture that cannot be shown said in a box once they are.
    QString loadFailure;
    try {
        m_previewLoader->show(path);
    } catch (...) {
        loadFailure = failureMessage(std::current_exception());
    }
    decodeAhead();
    // A name typed for it earlier, and not given, comes back.
    m_controls.nameEdit->setFileName(m_naming->typedNameFor(path).value_or(FileNames::baseNameOf(path)));
    m_controls.extensionEdit->setFileName(FileNames::extensionOf(path));
    m_controls.nameEdit->selectAll();
    if (readyTheNameBox)
        readyNameBox();
    if (!loadFailure.isEmpty())
        showFailure(loadFailure);
}

void MainWindow::showSelectedPhotoReadyToName()
{
    showSelectedPhoto(true);
}

void MainWindow::showCurrentPhotoAgain()
{
    m_naming->photoShownAgain();
    m_previewLoader->show(m_naming->currentPhoto());
    readyNameBox();
}

void MainWindow::clearPhotoAndBoxes()
{
    m_previewLoader->dropAction(); // no photo is left for a Return that waited
    m_controls.preview->clearPicture();
    m_controls.nameEdit->clearFileName();
    m_controls.extensionEdit->clearFileName();
}

void MainWindow::decodeAhead(const QList<QByteArray> &first)
{
    m_previewLoader->decodeAhead(first + m_naming->photosToDecodeAhead());
}

void MainWindow::goToPhoto(int step, bool readyTheNameBox)
{
    const std::optional<NamingSession::Step> next = m_naming->stepBy(step);
    if (!next)
        return;
    if (next->passesEnd)
        sayListIsDone();
    m_naming->selectRow(next->row);
    showSelectedPhoto(readyTheNameBox);
}

void MainWindow::readyNameBox()
{
    m_controls.nameEdit->selectAll();
    m_controls.nameEdit->setFocus();
}

void MainWindow::sayListIsDone()
{
    m_desktop.showMessage(this, tr("Done:)"), windowTitle(), MessageIcon::None);
}

NameParts MainWindow::typedParts() const
{
    return { {},
             m_controls.prefixEdit->fileName(),
             m_controls.nameEdit->fileName(),
             m_controls.suffixEdit->fileName(),
             m_controls.extensionEdit->fileName() };
}

std::optional<QDate> MainWindow::dateTakenOfCurrentPhoto() const
{
    // The picture on screen tells the date, when it is the current photo's own file, decoded.
    const Picture &shown = m_controls.preview->picture();
    if (!shown.taken || m_previewLoader->waiting() || m_naming->currentFile() != shown.source)
        return std::nullopt;
    return shown.taken;
}

NameParts MainWindow::withDateTaken(NameParts typed) const
{
    if (!m_naming->options().startWithDateTaken)
        return typed;
    if (const std::optional<QDate> taken = dateTakenOfCurrentPhoto()) {
        const char separator = m_naming->options().spaceToUnderscore ? '_' : ' ';
        typed.prefix.prepend(taken->toString(u"yyyy-MM-dd"_qs).toLatin1() + separator);
    }
    return typed;
}

void MainWindow::updateNewNameCaption()
{
    const NameParts typed = withDateTaken(typedParts());
    QString text;
    NewNameCaption::Tone tone = NewNameCaption::Tone::Plain;
    const NamingSession::NewName newName
        = m_naming->hasSelection() ? m_naming->newNameFor(typed) : NamingSession::NewName();
    // Said while the name typed is not the photo's own: the name Return gives, as the session foresees it,
    // and a warning before Return when the name would lose or change the photo's extension, or is refused.
    const bool ownName = typed.name == FileNames::baseNameOf(m_naming->currentPhoto())
        && newName.extension == NamingSession::Extension::Kept;
    if (!newName.refusal.isEmpty()) {
        text = newName.refusal;
        tone = NewNameCaption::Tone::Warning;
    } else if (!newName.path.isEmpty() && !ownName) {
        const QString name = FileNames::forDisplay(FileNames::nameOf(newName.path));
        if (newName.companions == 0)
            text = name;
        else if (newName.companions == 1)
            text = tr("%1 + 1 companion file").arg(name);
        else
            text = tr("%1 + %2 companion files").arg(name).arg(newName.companions);
        if (m_naming->options().startWithDateTaken && !m_previewLoader->waiting()
            && !dateTakenOfCurrentPhoto())
            text = tr("%1 (the photo records no date taken)").arg(text);
        if (newName.extension == NamingSession::Extension::Missing) {
            text = tr("%1 \u2014 no extension").arg(text);
            tone = NewNameCaption::Tone::Warning;
        } else if (newName.extension == NamingSession::Extension::Changed) {
            text = tr("%1 \u2014 the photo's extension is %2")
                       .arg(text, FileNames::forDisplay(FileNames::extensionOf(m_naming->currentPhoto())));
            tone = NewNameCaption::Tone::Warning;
        }
    } else if (!m_naming->hasSelection()
               && m_naming->undoableListChange() == NamingSession::ListChange::Cleared) {
        text = tr("The list was cleared. %1 brings it back.")
                   .arg(m_menus.undo->shortcut().toString(QKeySequence::NativeText));
    }
    // A video says how long it plays, whatever else the line says.
    const Picture &shown = m_controls.preview->picture();
    if (shown.duration && !m_previewLoader->waiting() && m_naming->currentFile() == shown.source) {
        const QString playing = PlayingTime::forDisplay(*shown.duration);
        text = text.isEmpty() ? tr("Video, %1").arg(playing) : tr("%1 \u2014 video, %2").arg(text, playing);
    }
    m_newNameCaption->say(text, tone);
    // Screen readers hear the same with the name box.
    m_controls.nameEdit->setAccessibleDescription(text);
}

void MainWindow::renameCurrentPhoto()
{
    const NameParts typed = typedParts();
    // One Return waits at a time: a click on "Go!" meanwhile is the same name again.
    if (m_previewLoader->actionWaiting())
        return;
    if (!m_previewLoader->waiting()) {
        renameCurrentPhotoTo(typed);
        return;
    }
    // The keys typed after the Return belong to the photo after it: they wait until this one is renamed, and
    // go with it when a box refused the rename or the user moved on (they were meant for a photo not
    // reached).
    m_controls.nameEdit->holdKeys();
    m_previewLoader->afterShown(guarded([this, typed] {
                                    if (renameCurrentPhotoTo(typed))
                                        m_controls.nameEdit->releaseHeldKeys();
                                    else
                                        m_controls.nameEdit->dropHeldKeys();
                                }),
                                [this] { m_controls.nameEdit->dropHeldKeys(); });
}

bool MainWindow::renameCurrentPhotoTo(const NameParts &typed)
{
    // The date goes in now that the photo is on screen, decoded, whenever Return was pressed.
    const NamingSession::RenameOutcome outcome = m_naming->renameCurrent(withDateTaken(typed));
    if (outcome.next == NamingSession::AfterRename::Refused) {
        m_desktop.showMessage(
            this,
            tr("N\u00E3o foi poss\u00EDvel renomear! Verifique se voc\u00EA n\u00E3o digitou um nome de "
               "arquivo "
               "inv\u00E1lido (n\u00E3o pode usar barra nem dois pontos). Em alguns casos pode ser problema "
               "com caracteres em Unicode no caminho do arquivo."),
            tr("Erro"), MessageIcon::Error, outcome.details);
        return false;
    }
    QStringList names;
    for (const QByteArray &name : m_naming->namesUsed())
        names.append(FileNames::forDisplay(name));
    m_namesUsed->setStringList(names);
    moveOnAfterRename(outcome);
    return outcome.next != NamingSession::AfterRename::NotAFile
        && outcome.next != NamingSession::AfterRename::FileChanged;
}

void MainWindow::moveOnAfterRename(const NamingSession::RenameOutcome &outcome)
{
    switch (outcome.next) {
    case NamingSession::AfterRename::NothingToRename:
    case NamingSession::AfterRename::ListUnchanged:
        return;
    case NamingSession::AfterRename::Refused:
    case NamingSession::AfterRename::NotAFile:
        m_desktop.showMessage(this, outcome.reason, tr("Erro"), MessageIcon::Error, outcome.details);
        return;
    case NamingSession::AfterRename::FileChanged:
        m_desktop.showMessage(this, outcome.reason, tr("Erro"), MessageIcon::Error);
        showCurrentPhotoAgain();
        return;
    case NamingSession::AfterRename::GoToNext:
        goToPhoto(1, true);
        return;
    case NamingSession::AfterRename::ListEmptied:
        clearPhotoAndBoxes();
        sayListIsDone();
        return;
    case NamingSession::AfterRename::ShowSelected:
        showSelectedPhotoReadyToName();
        return;
    }
}

void MainWindow::undoLast()
{
    if (m_naming->undoableListChange() == NamingSession::ListChange::None) {
        undoRename();
        return;
    }
    m_naming->undoListChange();
    if (m_naming->hasSelection())
        showSelectedPhotoReadyToName();
}

void MainWindow::undoRename(std::optional<qsizetype> rename)
{
    const NamingSession::UndoOutcome outcome = m_naming->undo(rename);
    if (!outcome.undone) {
        if (!outcome.reason.isEmpty())
            m_desktop.showMessage(this, outcome.reason, tr("Erro"), MessageIcon::Error, outcome.details);
        return;
    }
    // The name typed for it comes back, selected: a typo is mended with a key or two, or typed over.
    showSelectedPhotoReadyToName();
}

void MainWindow::redoRename()
{
    moveOnAfterRename(m_naming->redo());
}

void MainWindow::updateUndoEntries()
{
    const QList<NamingSession::Rename> &renames = m_naming->renames();
    const NamingSession::ListChange listChange = m_naming->undoableListChange();
    m_menus.undo->setEnabled(!renames.isEmpty() || listChange != NamingSession::ListChange::None);
    if (listChange == NamingSession::ListChange::Cleared)
        m_menus.undo->setText(tr("&Undo clear list"));
    else if (listChange == NamingSession::ListChange::Loaded)
        m_menus.undo->setText(tr("&Undo load list"));
    else if (renames.isEmpty())
        m_menus.undo->setText(tr("&Undo rename"));
    else
        m_menus.undo->setText(
            tr("&Undo \"%1\" \u2192 \"%2\"")
                .arg(FileNames::forDisplay(FileNames::nameOf(renames.last().moves.first().from)),
                     FileNames::forDisplay(FileNames::nameOf(renames.last().moves.first().to))));
    m_menus.redo->setEnabled(m_naming->canRedo());
}

void MainWindow::showRenamedPhotos()
{
    RenamedPhotosDialog dialog(m_naming->renames(), this);
    connect(&dialog, &RenamedPhotosDialog::undoRequested, this,
            guarded([this, &dialog](const QList<qsizetype> &renames) {
                // Newest first, so that the places of the older ones do not move.
                for (const qsizetype rename : renames)
                    undoRename(rename);
                dialog.setRenames(m_naming->renames());
            }));
    m_desktop.showModal(dialog);
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (!localPathsOf(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dragMoveEvent(QDragMoveEvent *event)
{
    event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    runGuarded(m_reportFailure, [&] { addDroppedFiles(localPathsOf(event->mimeData())); });
    event->acceptProposedAction();
}
