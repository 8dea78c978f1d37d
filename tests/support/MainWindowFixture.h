#pragma once

#include "FakeDesktop.h"
#include "Fixtures.h"
#include "MainWindow.h"

#include <QColor>
#include <QLineEdit>
#include <QTest>

/// The text of the box that reports a rename the system refused, as the user must read it.
inline const QString RenameRefusedText = QStringLiteral(
    "N\u00E3o foi poss\u00EDvel renomear! Verifique se voc\u00EA n\u00E3o digitou um nome de arquivo "
    "inv\u00E1lido (n\u00E3o pode usar barra nem dois pontos). Em alguns casos pode ser problema com "
    "caracteres em Unicode no caminho do arquivo.");

/// The main window on the fake desktop, shown, with a temporary folder for its photos.
class MainWindowFixture
{
public:
    MainWindowFixture();
    ~MainWindowFixture();

    /// The window's child of that name. One that is missing fails the test, which goes on with a stand-in
    /// so that the rest of the executable still runs.
    template<typename Widget = QWidget> Widget *child(const char *name) const
    {
        if (auto *widget = window.findChild<Widget *>(QLatin1StringView(name)))
            return widget;
        QTest::qFail(
            qPrintable(u"the window has no child \"%1\" of that type"_qs.arg(QLatin1StringView(name))),
            __FILE__, __LINE__);
        auto *standIn = new Widget();
        standIn->setParent(&m_standIns);
        return standIn;
    }
    QLineEdit *box(const char *name) const { return child<QLineEdit>(name); }

    /// Writes a picture of one colour into the folder (JPEG for ".jpg", else PNG).
    QByteArray photo(const QByteArray &name, const QColor &colour, QSize size = { 80, 60 }) const;
    /// "Add images..." answered with these paths; returns once the first photo's picture is on screen.
    void addImages(const QList<QByteArray> &answer);
    /// Waits until the picture of the photo asked for last is on screen (or has failed).
    void waitForPicture() const;
    /// Paths handed over as a drop: appended, nothing selected or shown. Returns once the folders among them
    /// are listed, unless told not to wait.
    void drop(const QList<QByteArray> &paths, bool waitForFolders = true);
    void clickRow(int row);
    void click(const char *buttonName);
    QColor previewColourAt(QPoint point) const;
    QColor background() const;
    const QList<QByteArray> &items() const;
    int currentRow() const;

    Fixtures::TemporaryFolder folder;
    FakeDesktop desktop;
    MainWindow window { desktop };

private:
    mutable QWidget m_standIns; // never shown: the parent of stand-ins for missing children
};
