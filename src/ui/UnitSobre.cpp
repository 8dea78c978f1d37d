/*
 * Builds a fixed-size dialog out of labels placed at absolute positions: a 512-pixel picture, a
 * name-and-version line, a notice, a home page line that can be clicked, and a centred line. The
 * name-and-version line and the caption stay "*" until setTexts replaces them. A left click on the
 * home page label reaches the dialog through its event filter. The filter opens the page under
 * runGuarded, which receives the failure reporter passed to the constructor.
 */
#include "UnitSobre.h"

#include "Desktop.h"
#include "ProgramInfo.h"
#include "WebAddresses.h"

#include <QLabel>
#include <QMouseEvent>

namespace {

// The label is created as a child of parent, so it is deleted along with the dialog. The object
// name lets it be found by name.
QLabel *label(QWidget *parent, const char *name, const QString &text, QRect geometry)
{
    auto *created = new QLabel(text, parent);
    created->setObjectName(QLatin1StringView(name));
    created->setGeometry(geometry);
    return created;
}

} // namespace

TFormSobre::TFormSobre(Desktop &desktop, FailureReporter reportFailure, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_desktop(desktop)
    , m_reportFailure(std::move(reportFailure))
{
    setObjectName(QStringLiteral("FormSobre"));
    setWindowTitle(QStringLiteral("*"));
    // The size cannot change, which the absolute geometries below depend on.
    setFixedSize(ClientSize);

    // The picture has an alpha channel: the dialog's background shows through its empty parts.
    Image1 = label(this, "Image1", {}, { 16, 16, 512, 512 });
    Image1->setPixmap(QPixmap(QStringLiteral(":/icons/olvo-512.png")));

    // The width starts at zero; setTexts gives it the width of its text.
    lblNomeVer = label(this, "lblNomeVer", QStringLiteral("*"), { 16, 548, 0, 17 });
    Label1 = label(this, "Label1", MakerNotice, { 16, 576, 417, 17 });

    Label2 = label(this, "Label2", WebAddresses::HomePageText, { 16, 600, 155, 17 });
    QPalette navy = Label2->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    Label2->setPalette(navy);
    Label2->setCursor(Qt::PointingHandCursor);
    // The dialog sees this label's events first; eventFilter turns a left-button release into
    // opening the page.
    Label2->installEventFilter(this);

    Label3 = label(this, "Label3", QStringLiteral("Made in Brazil"), { 438, 600, 90, 17 });
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setLayoutDirection(Qt::RightToLeft);
}

void TFormSobre::setTexts(const QString &caption, const QString &nameAndVersion)
{
    setWindowTitle(caption);
    lblNomeVer->setText(nameAndVersion);
    // adjustSize measures the text's width. The geometry is then set again so that the position
    // and the 17-pixel height match the other lines.
    lblNomeVer->adjustSize();
    lblNomeVer->setGeometry(16, 548, lblNomeVer->width(), 17);
}

void TFormSobre::Label2Click()
{
    // Whether the desktop could open the page is not looked at: the box stays as it is either way.
    m_desktop.openUrl(WebAddresses::HomePage);
}

bool TFormSobre::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label2 && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // Returning true consumes the release, so the label itself never handles it. Presses,
        // other buttons and other widgets' events go on to QDialog.
        runGuarded(m_reportFailure, [this] { Label2Click(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
