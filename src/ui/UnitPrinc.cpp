/*
 * The main window of a photo renamer. It builds the preview, the photo list and a bottom panel of
 * name boxes, connects menus and buttons to handlers, and renames the current photo from its
 * prefix, name, suffix and extension boxes. Choosing a row leads to listaClick, which shows the
 * picture through the PicturePreloader, fills the boxes and records both the path in
 * m_state.ArquivoAtual and the bytes each box was filled from; btVaiClick later reads those bytes
 * back through bytesOf and hands them to Renamer. Every signal handler runs through guarded or
 * runGuarded, so a failure it throws reaches ApplicationProperties1Exception as a message instead
 * of leaving the event loop.
 */
#include "UnitPrinc.h"

#include "Desktop.h"
#include "Failure.h"
#include "FileNames.h"
#include "ListFile.h"
#include "PhotoList.h"
#include "PhotoListView.h"
#include "PicturePreloader.h"
#include "PlaceholderPicture.h"
#include "PreviewWidget.h"
#include "ProgramInfo.h"
#include "Renamer.h"
#include "UnitSobre.h"
#include "WebAddresses.h"
#include "platform/FileSystem.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Shown by btVaiClick when Renamer reports that the file was not renamed.
const QString RenameRefusedText
    = QStringLiteral("N\u00E3o foi poss\u00EDvel renomear! Verifique se voc\u00EA n\u00E3o digitou um nome "
                     "de arquivo inv\u00E1lido "
                     "(n\u00E3o pode usar barra nem dois pontos). Em alguns casos pode ser problema com "
                     "caracteres em Unicode no "
                     "caminho do arquivo.");

// Fields alternate between a caption and its patterns, separated by '|', with ';' between the
// patterns of one entry; both filters are passed as they are to the Desktop file dialogs.
const QString AddImagesFilter
    = QStringLiteral("Image files (JPEG, BMP ou PNG)|*.jpg;*.jpeg;*.bmp;*.png|All files (warning!)|*");
const QString ListFilesFilter = QStringLiteral("Text files (*.txt)|*.txt|All files (*)|*");

// Pixel sizes: the fixed height of the bottom panel, the list's starting width and the splitter
// handle; with the designed 884-pixel width the preview starts at 884 - 229 - 5 = 650.
constexpr int PanelHeight = 77;
constexpr int ListWidth = 229;
constexpr int SplitterWidth = 5;

// Names a child, puts it at a fixed rectangle in its parent's coordinates and returns it, so that
// creating and storing it take one expression.
template<typename Widget> Widget *placed(Widget *widget, const char *name, QRect geometry)
{
    widget->setObjectName(QLatin1StringView(name));
    widget->setGeometry(geometry);
    return widget;
}

// Only local files are kept. A drag that holds nothing but remote URLs gives an empty list, and
// dragEnterEvent then refuses it.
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

TfrmOlvoRenomeia::TfrmOlvoRenomeia(Desktop &desktop, QWidget *parent)
    : QMainWindow(parent)
    , m_desktop(desktop)
    , m_reportFailure([this](const QString &message) { ApplicationProperties1Exception(message); })
    , m_photoList(new PhotoList(this))
    , m_preloader(new PicturePreloader(64 * 1024 * 1024, this))
    , m_sharperDecode(new QTimer(this))
{
    // The order matters: buildClientArea creates the widgets that connectHandlers wires, and
    // buildMenus creates the actions that connectHandlers and FormCreate use.
    setObjectName(QStringLiteral("frmOlvoRenomeia"));
    buildClientArea();
    buildMenus();
    connectHandlers();
    FormCreate();
    // The about dialog shares the Desktop and the failure reporter, and menuSobreClick shows it
    // modally.
    FormSobre = new TFormSobre(m_desktop, m_reportFailure, this);
}

// The widgets, actions, model, preloader and timer all have this window as parent, so Qt deletes
// them with it.
TfrmOlvoRenomeia::~TfrmOlvoRenomeia() = default;

void TfrmOlvoRenomeia::buildClientArea()
{
    // A column with no margins and no spacing, so the panel sits flush under the splitter.
    auto *client = new QWidget(this);
    auto *column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    Splitter1 = new QSplitter(Qt::Horizontal, client);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(SplitterWidth);
    Splitter1->setChildrenCollapsible(false);
    img = new PreviewWidget(Splitter1);
    img->setObjectName(QStringLiteral("img"));
    // Until a photo is chosen, the preview shows a rendered placeholder.
    img->showPicture({ PlaceholderPicture::render(), { 1680, 1260 }, {} });
    lista = new PhotoListView(Splitter1);
    lista->setObjectName(QStringLiteral("lista"));
    // The view reads m_photoList; rows made current in code reach the view through the
    // currentRowChanged connection.
    lista->setModel(m_photoList);
    Splitter1->addWidget(img);
    Splitter1->addWidget(lista);
    // Extra room goes to the preview; the list keeps its width until the splitter is dragged.
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    // The starting sizes are 884 - 229 - 5 = 650 pixels for the preview and 229 for the list.
    Splitter1->setSizes({ DesignedClientSize.width() - ListWidth - SplitterWidth, ListWidth });

    // The bottom row keeps its distance to the panel's left and top edges: fixed places, no layout.
    Panel1 = new QWidget(client);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(PanelHeight);
    // Panel coordinates: two 22-pixel rows at y 13 and 45 fit in the 77-pixel panel, and the name
    // box spans x 13 to 472 with the extension box starting at 483.
    nome = placed(new QLineEdit(Panel1), "nome", { 13, 13, 459, 22 });
    extensao = placed(new QLineEdit(Panel1), "extensao", { 483, 13, 93, 22 });
    btVai = placed(new QPushButton(QStringLiteral("Go!"), Panel1), "btVai", { 592, 13, 128, 22 });
    btPrev = placed(new QPushButton(QStringLiteral("<<"), Panel1), "btPrev", { 736, 13, 59, 22 });
    btNext = placed(new QPushButton(QStringLiteral(">>"), Panel1), "btNext", { 808, 13, 59, 22 });
    Label1 = placed(new QLabel(QStringLiteral("Prefix:"), Panel1), "Label1", { 13, 47, 41, 17 });
    txtPrefixo = placed(new QLineEdit(Panel1), "txtPrefixo", { 65, 45, 288, 22 });
    Label2 = placed(new QLabel(QStringLiteral("Suffix:"), Panel1), "Label2", { 360, 48, 41, 17 });
    txtSufixo = placed(new QLineEdit(Panel1), "txtSufixo", { 408, 45, 288, 22 });
    btVai1 = placed(new QPushButton(QStringLiteral("Add images..."), Panel1), "btVai1", { 712, 43, 155, 22 });
    // The labels take the width their text needs in the font at hand, from the same left edge.
    Label1->resize(std::max(Label1->width(), Label1->sizeHint().width()), Label1->height());
    // A label only grows from its designed 41 pixels, never shrinks.
    Label2->resize(std::max(Label2->width(), Label2->sizeHint().width()), Label2->height());

    // The buttons take no focus from a click, so typing in the name box goes on after "<<" or ">>".
    for (QPushButton *button : { btVai, btPrev, btNext, btVai1 })
        button->setFocusPolicy(Qt::TabFocus);
    // The window's eventFilter sees the name box's key and input-method events before the box
    // does.
    nome->installEventFilter(this);

    column->addWidget(Splitter1, 1);
    column->addWidget(Panel1);
    setCentralWidget(client);

    // setTabOrder is chained pair by pair, so Tab runs from the name box through the extension,
    // the buttons, the prefix and suffix boxes, "Add images..." and the list.
    QWidget *previous = nome;
    const std::initializer_list<QWidget *> tabOrder { extensao,   btVai,     btPrev, btNext,
                                                      txtPrefixo, txtSufixo, btVai1, lista };
    for (QWidget *next : tabOrder) {
        setTabOrder(previous, next);
        previous = next;
    }
    // The name box starts with focus, so typing works at once.
    nome->setFocus();
}

void TfrmOlvoRenomeia::buildMenus()
{
    // Each helper gives the new entry the object name it is passed, which matches the member that
    // stores it.
    const auto action = [this](QMenu *menu, const char *name, const QString &caption) {
        QAction *entry = menu->addAction(caption);
        entry->setObjectName(QLatin1StringView(name));
        // On macOS Qt would move entries it guesses to be "About" or "Settings" to the application menu.
        entry->setMenuRole(QAction::NoRole);
        return entry;
    };
    // Built on action, so checkable entries also get NoRole.
    const auto checkable = [&](QMenu *menu, const char *name, const QString &caption) {
        QAction *entry = action(menu, name, caption);
        entry->setCheckable(true);
        return entry;
    };
    const auto separator = [](QMenu *menu, const char *name) {
        QAction *entry = menu->addSeparator();
        entry->setObjectName(QLatin1StringView(name));
        return entry;
    };
    const auto menu = [this](const char *name, const QString &caption) {
        QMenu *entry = menuBar()->addMenu(caption);
        entry->setObjectName(QLatin1StringView(name));
        return entry;
    };

    menuBar()->setObjectName(QStringLiteral("menux"));

    MenuItem4 = menu("MenuItem4", QStringLiteral("List"));
    MenuItem13 = action(MenuItem4, "MenuItem13", QStringLiteral("Add images..."));
    MenuItem14 = action(MenuItem4, "MenuItem14", QStringLiteral("Add folder..."));
    MenuItem14->setVisible(false);
    separator(MenuItem4, "MenuItem15");
    MenuItem17 = action(MenuItem4, "MenuItem17", QStringLiteral("Save list..."));
    MenuItem16 = action(MenuItem4, "MenuItem16", QStringLiteral("Load list..."));

    MenuItem6 = menu("MenuItem6", QStringLiteral("Settings"));
    MenuItem8 = action(MenuItem6, "MenuItem8", QStringLiteral("Clear list"));
    separator(MenuItem6, "MenuItem1");
    menuManterProporcao
        = checkable(MenuItem6, "menuManterProporcao", QStringLiteral("Maintain aspect ratio"));
    menuAjustarImagem = checkable(MenuItem6, "menuAjustarImagem",
                                  QStringLiteral("Adjust image (to fit the entire screen)"));
    menuAjustarImagem->setVisible(false);
    separator(MenuItem6, "MenuItem19");
    menuExcluirDaListaAsProntas = checkable(MenuItem6, "menuExcluirDaListaAsProntas",
                                            QStringLiteral("Delete from the list the ready images"));
    // Hidden, so this option keeps the value FormCreate reads from m_state.Opcoes; btVaiClick
    // still consults it.
    menuExcluirDaListaAsProntas->setVisible(false);
    menuTrocarEspacoPorSub
        = checkable(MenuItem6, "menuTrocarEspacoPorSub", QStringLiteral("Replace space with underscore (_)"));

    MenuItem7 = menu("MenuItem7", QStringLiteral("Help"));
    menuSobre = action(MenuItem7, "menuSobre", QStringLiteral("About"));
    // Kept, so FormCreate can insert AppAboutCmd just before this separator.
    MenuItem9 = separator(MenuItem7, "MenuItem9");
    MenuItem3 = action(MenuItem7, "MenuItem3", QStringLiteral("How to use..."));
    separator(MenuItem7, "MenuItem5");
    MenuItem10 = action(MenuItem7, "MenuItem10", QStringLiteral("Tarsin"));
    MenuItem11 = action(MenuItem7, "MenuItem11", WebAddresses::SecondSiteName);
}

void TfrmOlvoRenomeia::connectHandlers()
{
    connect(MenuItem13, &QAction::triggered, this, guarded([this] { MenuItem13Click(); }));
    // The button and the "Add images..." menu entry run the same handler.
    connect(btVai1, &QPushButton::clicked, this, guarded([this] { MenuItem13Click(); }));
    connect(btVai, &QPushButton::clicked, this, guarded([this] { btVaiClick(); }));
    connect(btPrev, &QPushButton::clicked, this, guarded([this] { btPrevClick(); }));
    connect(btNext, &QPushButton::clicked, this, guarded([this] { btNextClick(); }));
    connect(MenuItem8, &QAction::triggered, this, guarded([this] { MenuItem8Click(); }));
    connect(MenuItem17, &QAction::triggered, this, guarded([this] { MenuItem17Click(); }));
    connect(MenuItem16, &QAction::triggered, this, guarded([this] { MenuItem16Click(); }));
    connect(menuManterProporcao, &QAction::triggered, this, guarded([this] { menuManterProporcaoClick(); }));
    connect(menuAjustarImagem, &QAction::triggered, this, guarded([this] { menuAjustarImagemClick(); }));
    connect(menuExcluirDaListaAsProntas, &QAction::triggered, this,
            guarded([this] { menuExcluirDaListaAsProntasClick(); }));
    connect(menuTrocarEspacoPorSub, &QAction::triggered, this,
            guarded([this] { menuTrocarEspacoPorSubClick(); }));
    connect(MenuItem3, &QAction::triggered, this, guarded([this] { MenuItem3Click(); }));
    connect(MenuItem10, &QAction::triggered, this, guarded([this] { MenuItem10Click(); }));
    connect(MenuItem11, &QAction::triggered, this, guarded([this] { MenuItem11Click(); }));
    connect(menuSobre, &QAction::triggered, this, guarded([this] { menuSobreClick(); }));
    // The model's current row is set first because listaClick reads it from m_photoList, not from
    // the view.
    connect(lista, &PhotoListView::rowChosen, this, [this](int row) {
        runGuarded(m_reportFailure, [&] {
            m_photoList->setCurrentRow(row);
            listaClick();
        });
    });
    // Rows made current in code, by navigation, loading or removal, are reflected in the view this
    // way.
    connect(m_photoList, &PhotoList::currentRowChanged, lista, &PhotoListView::showCurrentRow);

    // Each sharperPictureWanted restarts the single-shot timer, so a burst of requests during a
    // resize leads to one decode 200 ms after the last.
    m_sharperDecode->setSingleShot(true);
    m_sharperDecode->setInterval(200);
    connect(img, &PreviewWidget::sharperPictureWanted, m_sharperDecode, qOverload<>(&QTimer::start));
    connect(m_sharperDecode, &QTimer::timeout, this, guarded([this] {
                // The current photo goes first, so it is decoded before its neighbours, at the
                // size previewTarget gives now.
                if (!m_state.ArquivoAtual.isEmpty())
                    prefetchAround({ m_state.ArquivoAtual });
            }));
    // Decoded pictures are not shown at once; showSharperPicture first checks that they still fit
    // what is on screen.
    connect(m_preloader, &PicturePreloader::pictureDecoded, this,
            [this](const QByteArray &path, const PreviewFit::DecodeTarget &target, const Picture &picture) {
                runGuarded(m_reportFailure, [&] { showSharperPicture(path, target, picture); });
            });
}

void TfrmOlvoRenomeia::FormCreate()
{
    // Hidden in favour of AppAboutCmd, which runs the same handler.
    menuSobre->setVisible(false);

    // macOS moves an entry of the about role to the application menu; elsewhere, where there is no
    // application menu, it stands in the "Help" menu where the hidden "About" is.
    AppAboutCmd = new QAction(QStringLiteral("About ") + InfoPrograma[0], this);
    AppAboutCmd->setObjectName(QStringLiteral("AppAboutCmd"));
    AppAboutCmd->setMenuRole(QAction::AboutRole);
    connect(AppAboutCmd, &QAction::triggered, this, guarded([this] { menuSobreClick(); }));
    // Inserted before MenuItem9, so it stands above that separator where the hidden entry is.
    MenuItem7->insertAction(MenuItem9, AppAboutCmd);

    setWindowTitle(InfoPrograma[0]);

    m_state.LarguraMinima = DesignedClientSize.width();
    m_state.AlturaMinima = DesignedClientSize.height();
    // A native menu bar lies outside the window and takes no height; otherwise its height is
    // added, so the client area keeps the full 884 by 564.
    const int menuHeight = menuBar()->isNativeMenuBar() ? 0 : menuBar()->sizeHint().height();
    setMinimumSize(m_state.LarguraMinima, m_state.AlturaMinima + menuHeight);
    resize(m_state.LarguraMinima, m_state.AlturaMinima + menuHeight);
    // Centres the window in the screen's available area; without a screen the window stays where
    // Qt places it.
    if (const QScreen *display = screen())
        move(display->availableGeometry().center() - rect().center());

    // The checks mirror the stored options, so each menu entry and m_state.Opcoes agree from the
    // start.
    menuManterProporcao->setChecked(m_state.Opcoes.ManterProporcao);
    menuExcluirDaListaAsProntas->setChecked(m_state.Opcoes.ExcluirDaListaAsProntas);
    menuTrocarEspacoPorSub->setChecked(m_state.Opcoes.TrocarEspacoPorSub);
    menuAjustarImagem->setChecked(m_state.Opcoes.AjustarImagem);

    // Without this, dragEnterEvent and dropEvent are not called.
    setAcceptDrops(true);
}

void TfrmOlvoRenomeia::ApplicationProperties1Exception(const QString &message)
{
    // Every guarded handler reports its failure here, through m_reportFailure.
    m_desktop.showMessage(this, message, QStringLiteral("Ops..."), MessageIcon::Error);
}

void TfrmOlvoRenomeia::MenuItem13Click()
{
    const QList<QByteArray> chosen
        = m_desktop.chooseFilesToOpen(this, FileDialogKind::AddImages, AddImagesFilter);
    // A cancelled dialog gives an empty list, and nothing changes.
    if (chosen.isEmpty())
        return;
    m_photoList->appendAbsent(chosen);
    // After adding, the first row becomes current and is shown, whatever row was current before.
    m_photoList->setCurrentRow(0);
    listaClick();
}

void TfrmOlvoRenomeia::FormDropFiles(const QList<QByteArray> &paths)
{
    // Every path is appended in order, unchecked; what is selected and shown stays as it was.
    m_photoList->append(paths);
}

void TfrmOlvoRenomeia::MenuItem8Click()
{
    m_photoList->clear();
    // LimpaTudo also forgets the bytes the boxes were filled from, so bytesOf then encodes the
    // text.
    LimpaTudo();
}

void TfrmOlvoRenomeia::LimpaTudo()
{
    img->clearPicture();
    nome->clear();
    extensao->clear();
    m_filledName = {};
    m_filledExtension = {};
    m_state.ArquivoAtual.clear();
}

void TfrmOlvoRenomeia::listaClick()
{
    const int row = m_photoList->currentRow();
    // With no current row, the preview and the boxes keep what they hold.
    if (row < 0)
        return;
    const QByteArray path = m_photoList->at(row);
    // The boxes are filled whether or not the picture loads; a failure is passed on afterwards.
    std::exception_ptr loadFailure;
    try {
        // The picture is decoded for the preview's current size. A throw is held back so that the
        // boxes still follow the list.
        img->showPicture(m_preloader->picture(path, previewTarget()));
    } catch (...) {
        loadFailure = std::current_exception();
    }
    prefetchAround();
    m_state.ArquivoAtual = path;
    const QByteArray baseName = FileNames::baseNameOf(path);
    const QByteArray extension = FileNames::extensionOf(path);
    nome->setText(FileNames::forEditBox(baseName, nome->maxLength()));
    extensao->setText(FileNames::forEditBox(extension, extensao->maxLength()));
    // Pairs each box's shown text with the exact bytes it came from; bytesOf returns those bytes
    // while the text stays unchanged.
    m_filledName = { nome->text(), baseName };
    m_filledExtension = { extensao->text(), extension };
    // Rethrown only after the state and the boxes are updated, so the guard reports the failure
    // with the window already consistent.
    if (loadFailure)
        std::rethrow_exception(loadFailure);
}

PreviewFit::DecodeTarget TfrmOlvoRenomeia::previewTarget() const
{
    // Measured in device pixels: a 650 by 470 preview at ratio 2 asks for 1300 by 940, together
    // with the current stretch and proportion settings.
    const QSize area = (QSizeF(img->size()) * img->devicePixelRatioF()).toSize();
    return { area, img->stretch(), img->proportional() };
}

void TfrmOlvoRenomeia::prefetchAround(const QList<QByteArray> &first)
{
    QList<QByteArray> paths = first;
    const int row = m_photoList->currentRow();
    const int count = m_photoList->count();
    // The next and previous rows wrap around: row 0 of 5 adds rows 1 and 4. With one photo only
    // the given paths are prefetched, and with two the same row is added twice.
    if (row >= 0 && count > 1) {
        paths.append(m_photoList->at((row + 1) % count));
        paths.append(m_photoList->at((row + count - 1) % count));
    }
    m_preloader->prefetch(paths, previewTarget());
}

void TfrmOlvoRenomeia::showSharperPicture(const QByteArray &path, const PreviewFit::DecodeTarget &target,
                                          const Picture &picture)
{
    // Only for the photo on screen, from the same file, at the size the preview draws now.
    if (path == m_state.ArquivoAtual && picture.source == img->picture().source && target == previewTarget())
        img->showPicture(picture);
}

void TfrmOlvoRenomeia::menuSobreClick()
{
    // The texts are set again on each opening, from the current window title.
    FormSobre->setTexts(windowTitle(), InfoPrograma[0] + u' ' + InfoPrograma[1]);
    m_desktop.showModal(*FormSobre);
}

void TfrmOlvoRenomeia::menuManterProporcaoClick()
{
    // The stored option is flipped first; the menu check and the preview then follow it.
    m_state.Opcoes.ManterProporcao = !m_state.Opcoes.ManterProporcao;
    menuManterProporcao->setChecked(m_state.Opcoes.ManterProporcao);
    img->setProportional(m_state.Opcoes.ManterProporcao);
}

void TfrmOlvoRenomeia::menuAjustarImagemClick()
{
    m_state.Opcoes.AjustarImagem = !m_state.Opcoes.AjustarImagem;
    menuAjustarImagem->setChecked(m_state.Opcoes.AjustarImagem);
    img->setStretch(m_state.Opcoes.AjustarImagem);
}

void TfrmOlvoRenomeia::menuExcluirDaListaAsProntasClick()
{
    m_state.Opcoes.ExcluirDaListaAsProntas = !m_state.Opcoes.ExcluirDaListaAsProntas;
    menuExcluirDaListaAsProntas->setChecked(m_state.Opcoes.ExcluirDaListaAsProntas);
}

void TfrmOlvoRenomeia::menuTrocarEspacoPorSubClick()
{
    m_state.Opcoes.TrocarEspacoPorSub = !m_state.Opcoes.TrocarEspacoPorSub;
    menuTrocarEspacoPorSub->setChecked(m_state.Opcoes.TrocarEspacoPorSub);
}

QString TfrmOlvoRenomeia::nomeKeyPress(const QString &typed) const
{
    // Only the plain space, not the other blanks Unicode knows.
    if (m_state.Opcoes.TrocarEspacoPorSub && typed == u" ")
        return QStringLiteral("_");
    // For example, a typed " " becomes "_" while the option is on; any other text is returned
    // unchanged.
    return typed;
}

void TfrmOlvoRenomeia::MenuItem17Click()
{
    const QByteArray path
        = m_desktop.chooseFileToSave(this, FileDialogKind::SaveList, ListFilesFilter, QStringLiteral("txt"));
    // An empty path means the dialog was cancelled. A failure to write reaches the guard.
    if (!path.isEmpty())
        ListFile::write(path, m_photoList->items());
}

void TfrmOlvoRenomeia::MenuItem16Click()
{
    const QByteArray path = m_desktop.chooseFileToOpen(this, FileDialogKind::LoadList, ListFilesFilter);
    if (path.isEmpty())
        return;
    QList<QByteArray> items;
    try {
        items = ListFile::read(path);
    } catch (const Failure &) {
        // The first attempt's failure is not shown: the name is tried once more in the locale's encoding,
        // and only that attempt's failure is.
        const QByteArray converted = FileSystem::nameInSystemEncoding(path);
        // If the conversion gives the same bytes, a second try would fail in the same way, so the
        // first failure is rethrown.
        if (converted == path)
            throw;
        items = ListFile::read(converted);
    }
    m_photoList->replaceAll(items);
    // The first photo of a non-empty list is shown at once.
    if (m_photoList->count() > 0) {
        m_photoList->setCurrentRow(0);
        listaClick();
    }
}

void TfrmOlvoRenomeia::MenuItem3Click()
{
    // Whether the desktop could open a page is not looked at: there is nothing more to do either way.
    m_desktop.openUrl(WebAddresses::HelpPage);
}

void TfrmOlvoRenomeia::MenuItem10Click()
{
    m_desktop.openUrl(WebAddresses::HomePage);
}

void TfrmOlvoRenomeia::MenuItem11Click()
{
    m_desktop.openUrl(WebAddresses::SecondSite);
}

void TfrmOlvoRenomeia::VaiPraFoto(int Passo, bool FocarNome)
{
    const int count = m_photoList->count();
    // With an empty list there is no move and no message.
    if (count < 1)
        return;
    const int current = m_photoList->currentRow();
    // The list wraps: stepping forward from the last photo shows the "Done" message and restarts
    // at row 0, and stepping back from row 0 goes to the last. With 3 photos, row 2 and a step of
    // +1 give row 0. A step of 0 takes the last branch and shows the current row again.
    if (current == count - 1 && Passo > 0) {
        PerguntaSeQuerAbrirPasta();
        m_photoList->setCurrentRow(0);
    } else if (current == 0 && Passo < 0) {
        m_photoList->setCurrentRow(count - 1);
    } else {
        m_photoList->setCurrentRow(current + Passo);
    }
    listaClick();
    // Selecting the whole name lets the next typing replace it.
    if (FocarNome) {
        nome->selectAll();
        nome->setFocus();
    }
}

void TfrmOlvoRenomeia::PerguntaSeQuerAbrirPasta()
{
    // Called when navigation steps past the last photo, and when renaming with removal empties the
    // list.
    m_desktop.showMessage(this, QStringLiteral("Done:)"), windowTitle(), MessageIcon::None);
}

void TfrmOlvoRenomeia::btPrevClick()
{
    VaiPraFoto(-1, false);
}

void TfrmOlvoRenomeia::btNextClick()
{
    VaiPraFoto(1, false);
}

bool TfrmOlvoRenomeia::nomeKeyDown(const QKeyEvent &event)
{
    // Return with any modifier, and the keypad's Enter, act as "Go!". The key goes on to the box.
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
        btVai->click();
    // Returning false lets the name box still receive the key.
    return false;
}

bool TfrmOlvoRenomeia::eventFilter(QObject *watched, QEvent *event)
{
    // Events of other watched objects get the default handling.
    if (watched != nome)
        return QMainWindow::eventFilter(watched, event);
    bool handled = false;
    runGuarded(m_reportFailure, [&] {
        // Return triggers "Go!" first. If the typed text is replaced (a space becomes "_"), the
        // replacement is inserted and the key is consumed, so the box does not add the space as
        // well.
        if (event->type() == QEvent::KeyPress) {
            const auto &key = *static_cast<QKeyEvent *>(event);
            handled = nomeKeyDown(key);
            const QString typed = key.text();
            const QString replaced = typed.isEmpty() ? typed : nomeKeyPress(typed);
            if (!handled && replaced != typed) {
                nome->insert(replaced);
                handled = true;
            }
        } else if (event->type() == QEvent::InputMethod) {
            // A character composed by an input method or a dead key arrives committed, not typed.
            auto &composed = *static_cast<QInputMethodEvent *>(event);
            // The commit string is changed in place and the event goes on to the box, now carrying
            // the replaced text.
            const QString replaced = nomeKeyPress(composed.commitString());
            if (!composed.commitString().isEmpty() && replaced != composed.commitString())
                composed.setCommitString(replaced, composed.replacementStart(), composed.replacementLength());
        }
    });
    return handled;
}

QByteArray TfrmOlvoRenomeia::bytesOf(const QLineEdit *box) const
{
    // The prefix and suffix boxes get an empty FilledText, so their text is always encoded with
    // QFile::encodeName.
    const FilledText &filled = box == nome ? m_filledName
        : box == extensao                  ? m_filledExtension
                                           : FilledText {};
    // Empty bytes, after LimpaTudo or from an empty name, fall through to encoding. A name whose
    // bytes are not valid UTF-8 shows altered text, but while that text is unedited its original
    // bytes come back.
    if (!filled.bytes.isEmpty() && box->text() == filled.text)
        return filled.bytes;
    return QFile::encodeName(box->text());
}

void TfrmOlvoRenomeia::btVaiClick()
{
    // With no photo chosen or an empty name, nothing happens and no message is shown.
    if (m_photoList->currentRow() < 0 || nome->text().isEmpty())
        return;
    // The folder is taken from the shown photo's path on each rename.
    m_state.PastaAtual = FileNames::folderOf(m_state.ArquivoAtual);
    const NameParts parts { m_state.PastaAtual, bytesOf(txtPrefixo), bytesOf(nome), bytesOf(txtSufixo),
                            bytesOf(extensao) };
    // NameParts receives the folder, prefix, name, suffix and extension bytes, in that order.
    const RenameResult result = Renamer::rename(m_state.ArquivoAtual, parts);
    if (!result.renamed) {
        m_desktop.showMessage(this, RenameRefusedText, QStringLiteral("Erro"), MessageIcon::Error);
        return;
    }
    // After a successful rename, the photo is either taken out of the list with the next one
    // shown, or the window steps to the next photo with the name box focused.
    if (m_state.Opcoes.ExcluirDaListaAsProntas)
        showNextAfterRename();
    else
        VaiPraFoto(1, true);
}

void TfrmOlvoRenomeia::showNextAfterRename()
{
    // The photo is renamed whatever happens here; what follows only moves on to the next one.
    try {
        // The photo is found by its path, not by the current row.
        const int row = m_photoList->indexOf(m_state.ArquivoAtual);
        if (row < 0)
            return; // the list no longer holds the photo: nothing to take out
        m_photoList->removeAt(row);
        if (m_photoList->count() == 0) {
            LimpaTudo();
            PerguntaSeQuerAbrirPasta();
            return;
        }
        // The photo that followed takes its place; after the last one the list starts again at the first.
        m_photoList->setCurrentRow(row < m_photoList->count() ? row : 0);
        // A step of 0 shows the new current row and selects its name.
        VaiPraFoto(0, true);
    } catch (...) {
        // The next photo could not be shown. Nothing is said, as the rename itself went well, but the
        // renamed photo must not stay on screen under the next one's name.
        img->clearPicture();
    }
}

void TfrmOlvoRenomeia::dragEnterEvent(QDragEnterEvent *event)
{
    // Refused when the drag holds no local file, so no drop is offered.
    if (!localPathsOf(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TfrmOlvoRenomeia::dragMoveEvent(QDragMoveEvent *event)
{
    // Moves are accepted without a new check, since the check was made on entering.
    event->acceptProposedAction();
}

void TfrmOlvoRenomeia::dropEvent(QDropEvent *event)
{
    // The drop is accepted even when appending fails; that failure goes to the reporter.
    runGuarded(m_reportFailure, [&] { FormDropFiles(localPathsOf(event->mimeData())); });
    event->acceptProposedAction();
}
