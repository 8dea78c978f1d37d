#include "AboutDialog.h"

#include "ApplicationIcon.h"

#include "Desktop.h"
#include "ProgramInfo.h"
#include "ScreenRoom.h"
#include "WebAddresses.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>

#include <cmath>

namespace {

QLabel *label(QWidget *parent, const char *name, const QString &text, QRect geometry)
{
    auto *created = new QLabel(text, parent);
    created->setObjectName(QLatin1StringView(name));
    created->setGeometry(geometry);
    return created;
}

// The contrast ratio of two colours as the web's accessibility guidelines define it: 1 for equal
// luminance, 21 for black on white; 4.5 is what ordinary text needs.
double contrast(QColor a, QColor b)
{
    const auto luminance = [](QColor colour) {
        const auto linear = [](float channel) {
            return channel <= 0.03928f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
            + 0.0722 * linear(colour.blueF());
    };
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

} // namespace

AboutDialog::AboutDialog(Desktop &desktop, FailureReporter reportFailure, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_desktop(desktop)
    , m_reportFailure(std::move(reportFailure))
{
    setObjectName(QStringLiteral("aboutDialog"));
    setWindowTitle(QStringLiteral("*"));
    // On a screen too low for the box (1920 x 1080 at 200 %) the picture gives up what is missing and the
    // lines below it move up with it.
    const QScreen *display = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QSize size = ScreenRoom::forWindow(display, ClientSize);
    m_raised = std::min(ClientSize.height() - size.height(), PictureSide / 2);
    setFixedSize(ClientSize.width(), ClientSize.height() - m_raised);

    // The picture has an alpha channel: the dialog's background shows through its empty parts.
    const int side = PictureSide - m_raised;
    QPixmap picture = QPixmap::fromImage(resourcePng(QStringLiteral(":/icons/olvo-512.png")));
    if (side < PictureSide) {
        const qreal ratio = devicePixelRatioF();
        picture = picture.scaled(QSize(side, side) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        picture.setDevicePixelRatio(ratio);
    }
    label(this, "pictureLabel", {}, { 16 + m_raised / 2, 16, side, side })->setPixmap(picture);
    m_nameAndVersionLabel
        = label(this, "nameAndVersionLabel", QStringLiteral("*"), { 16, 548 - m_raised, 0, 17 });
    label(this, "makerLabel", ProgramInfo::makerNotice(), { 16, 576 - m_raised, 417, 17 });

    m_homePageLabel
        = label(this, "homePageLabel", WebAddresses::homePageText(), { 16, 600 - m_raised, 155, 17 });
    m_homePageLabel->setCursor(Qt::PointingHandCursor);
    m_homePageLabel->installEventFilter(this);
    colourLink();

    QLabel *madeIn = label(this, "madeInLabel", tr("Made in Brazil"), { 438, 600 - m_raised, 90, 17 });
    madeIn->setAlignment(Qt::AlignCenter);
    madeIn->setLayoutDirection(Qt::RightToLeft);
}

void AboutDialog::setTexts(const QString &caption, const QString &nameAndVersion)
{
    setWindowTitle(caption);
    m_nameAndVersionLabel->setText(nameAndVersion);
    m_nameAndVersionLabel->adjustSize();
    m_nameAndVersionLabel->setGeometry(16, 548 - m_raised, m_nameAndVersionLabel->width(), 17);
}

void AboutDialog::colourLink()
{
    // Navy as designed on a light background; in a dark theme navy cannot be read, and the theme's own
    // link colour takes its place.
    const QColor navy(0, 0, 128);
    const QColor background = palette().color(QPalette::Window);
    QPalette link = m_homePageLabel->palette();
    link.setColor(QPalette::WindowText,
                  contrast(navy, background) >= 4.5 ? navy : palette().color(QPalette::Link));
    m_homePageLabel->setPalette(link);
}

void AboutDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        colourLink();
}

bool AboutDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_homePageLabel && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // The box stays as it is, whether the page opened or the address was shown instead.
        runGuarded(m_reportFailure, [this] { m_desktop.openPage(this, WebAddresses::HomePage); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
