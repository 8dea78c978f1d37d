#pragma once

#include "FailureGuard.h"
#include "Options.h"
#include "Picture.h"
#include "PreviewFit.h"

#include <QByteArray>
#include <QMainWindow>

class Desktop;
class PhotoList;
class PicturePreloader;
class PhotoListView;
class PreviewWidget;
class QAction;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSplitter;
class QTimer;
class TFormSobre;

/// The state of the main window's run: what the photo shown is, the smallest size, the settings.
struct UnitPrincState
{
    QByteArray ArquivoAtual; // the path of the photo last shown
    QByteArray PastaAtual; // the folder of the photo being renamed, separator included
    int LarguraMinima = 0; // the smallest client width allowed
    int AlturaMinima = 0; // the smallest client height allowed
    Options Opcoes;
};

/// The main window: preview, photo list and the bottom panel with the name boxes.
class TfrmOlvoRenomeia : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr QSize DesignedClientSize { 884, 564 };

    explicit TfrmOlvoRenomeia(Desktop &desktop, QWidget *parent = nullptr);
    ~TfrmOlvoRenomeia() override;

    const UnitPrincState &state() const { return m_state; }
    const PhotoList &photoList() const { return *m_photoList; }

    /// Shows a failure no handler caught, and lets the program go on.
    void ApplicationProperties1Exception(const QString &message);
    /// Appends every path handed to the program (dropped on the window, or sent by the desktop).
    void FormDropFiles(const QList<QByteArray> &paths);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void buildClientArea();
    void buildMenus();
    void connectHandlers();
    void FormCreate();

    void MenuItem13Click();
    void MenuItem8Click();
    void LimpaTudo();
    void listaClick();
    void menuSobreClick();

    void menuManterProporcaoClick();
    void menuAjustarImagemClick();
    void menuExcluirDaListaAsProntasClick();
    void menuTrocarEspacoPorSubClick();
    /// The text to put in the name box for what was typed: "_" for a typed space while the option is on.
    QString nomeKeyPress(const QString &typed) const;

    void MenuItem17Click();
    void MenuItem16Click();

    void MenuItem3Click();
    void MenuItem10Click();
    void MenuItem11Click();

    void VaiPraFoto(int Passo, bool FocarNome);
    void PerguntaSeQuerAbrirPasta();
    void btPrevClick();
    void btNextClick();
    bool nomeKeyDown(const QKeyEvent &event);
    void btVaiClick();
    void showNextAfterRename();

    /// How the preview draws now: what pictures are decoded for.
    PreviewFit::DecodeTarget previewTarget() const;
    /// Decodes ahead the photos that Return and "<<" would show next, after the one first given.
    void prefetchAround(const QList<QByteArray> &first = {});
    void showSharperPicture(const QByteArray &path, const PreviewFit::DecodeTarget &target,
                            const Picture &picture);

    /// A box's text as file-name bytes: the bytes it was filled from while the text is unchanged, so a
    /// name that is not valid UTF-8 survives a rename that keeps it.
    QByteArray bytesOf(const QLineEdit *box) const;

    /// Wraps a handler so that a failure it lets through reaches ApplicationProperties1Exception.
    template<typename Handler> auto guarded(Handler handler)
    {
        return [this, handler] {
            runGuarded(m_reportFailure, [&] { handler(); });
        };
    }

    struct FilledText
    {
        QString text;
        QByteArray bytes;
    };

    Desktop &m_desktop;
    FailureReporter m_reportFailure;
    UnitPrincState m_state;
    PhotoList *m_photoList = nullptr;
    PicturePreloader *m_preloader = nullptr;
    QTimer *m_sharperDecode = nullptr; // waits for resizing to settle before decoding the photo again
    FilledText m_filledName;
    FilledText m_filledExtension;

    QWidget *Panel1 = nullptr;
    PhotoListView *lista = nullptr;
    QSplitter *Splitter1 = nullptr;
    PreviewWidget *img = nullptr;
    QLineEdit *nome = nullptr;
    QLineEdit *extensao = nullptr;
    QPushButton *btVai = nullptr;
    QPushButton *btPrev = nullptr;
    QPushButton *btNext = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *txtPrefixo = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *txtSufixo = nullptr;
    QPushButton *btVai1 = nullptr;

    QMenu *MenuItem4 = nullptr; // "List"
    QAction *MenuItem13 = nullptr;
    QAction *MenuItem14 = nullptr;
    QAction *MenuItem17 = nullptr;
    QAction *MenuItem16 = nullptr;
    QMenu *MenuItem6 = nullptr; // "Settings"
    QAction *MenuItem8 = nullptr;
    QAction *menuManterProporcao = nullptr;
    QAction *menuAjustarImagem = nullptr;
    QAction *menuExcluirDaListaAsProntas = nullptr;
    QAction *menuTrocarEspacoPorSub = nullptr;
    QMenu *MenuItem7 = nullptr; // "Help"
    QAction *menuSobre = nullptr;
    QAction *MenuItem9 = nullptr;
    QAction *MenuItem3 = nullptr;
    QAction *MenuItem10 = nullptr;
    QAction *MenuItem11 = nullptr;
    QAction *AppAboutCmd = nullptr;

    TFormSobre *FormSobre = nullptr;
};
