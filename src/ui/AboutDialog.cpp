#include "AboutDialog.h"

#include "ApplicationIcon.h"
#include "Contrast.h"

#include "Desktop.h"
#include "ProgramInfo.h"
#include "ScreenRoom.h"
#include "WebAddresses.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>

namespace {

QLabel *label(QWidget *parent, const char *name, const QString &text, QRect geometry)
{
    auto *created = new QLabel(text, parent);
    created->setObjectName(QLatin1StringView(name));
    created->setGeometry(geometry);
    return created;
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
    m_nameAndVersionLabel = label(this, "nameAndVersionLabel", QStringLiteral("*"), NameAndVersionLine);
    m_makerLabel = label(this, "makerLabel", ProgramInfo::makerNotice(), MakerLine);
    m_homePageLabel = label(this, "homePageLabel", WebAddresses::homePageText(), HomePageLine);
    m_homePageLabel->setCursor(Qt::PointingHandCursor);
    m_homePageLabel->installEventFilter(this);
    colourLink();
    m_madeInLabel = label(this, "madeInLabel", tr("Made in Brazil"), MadeInLine);
    m_madeInLabel->setAlignment(Qt::AlignCenter);
    m_madeInLabel->setLayoutDirection(Qt::RightToLeft);

    // On a screen too low for the box (1920 x 1080 at 200 %) the picture gives up what is missing and the
    // lines below it move up with it.
    const QScreen *display = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QSize size = ScreenRoom::forWindow(display, ClientSize + linesGrowth());
    m_raised = std::min(ClientSize.height() + linesGrowth().height() - size.height(), PictureSide / 2);

    // The picture has an alpha channel: the dialog's background shows through its empty parts.
    const int side = PictureSide - m_raised;
    QPixmap picture = QPixmap::fromImage(resourcePng(QStringLiteral(":/icons/olvo-512.png")));
    if (side < PictureSide) {
        const qreal ratio = devicePixelRatioF();
        picture = picture.scaled(QSize(side, side) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        picture.setDevicePixelRatio(ratio);
    }
    m_pictureLabel = label(this, "pictureLabel", {}, { 16 + m_raised / 2, 16, side, side });
    m_pictureLabel->setPixmap(picture);
    placeLines();
}

QSize AboutDialog::linesGrowth() const
{
    // The lines' heights and widths in the font at hand, the home page and "Made in Brazil" side by side.
    const auto grown = [](const QLabel *line, QRect designed) {
        return designed.size().expandedTo(line->sizeHint());
    };
    const QSize nameAndVersion = grown(m_nameAndVersionLabel, NameAndVersionLine);
    const QSize maker = grown(m_makerLabel, MakerLine);
    const QSize homePage = grown(m_homePageLabel, HomePageLine);
    const QSize madeIn = grown(m_madeInLabel, MadeInLine);
    const int width
        = std::max({ NameAndVersionLine.left() + nameAndVersion.width(), MakerLine.left() + maker.width(),
                     HomePageLine.left() + homePage.width()
                         + (MadeInLine.left() - HomePageLine.left() - HomePageLine.width())
                         + madeIn.width() })
        + (ClientSize.width() - MadeInLine.right() - 1);
    const int height = nameAndVersion.height() - NameAndVersionLine.height() + maker.height()
        - MakerLine.height() + std::max(homePage.height(), madeIn.height()) - HomePageLine.height();
    return { std::max(0, width - ClientSize.width()), height };
}

void AboutDialog::placeLines()
{
    // As designed where the texts fit; a line that needs more room widens the box, or pushes the lines
    // below it down, and "Made in Brazil" keeps to the right edge.
    const QSize growth = linesGrowth();
    const int width = ClientSize.width() + growth.width();
    int top = NameAndVersionLine.top() - m_raised;
    const auto place = [&top](QLabel *line, QRect designed, int left) {
        const QSize size = designed.size().expandedTo(line->sizeHint());
        line->setGeometry(left, top, size.width(), size.height());
        return size.height();
    };
    top += place(m_nameAndVersionLabel, NameAndVersionLine, NameAndVersionLine.left())
        + (MakerLine.top() - NameAndVersionLine.bottom() - 1);
    top += place(m_makerLabel, MakerLine, MakerLine.left()) + (HomePageLine.top() - MakerLine.bottom() - 1);
    const QSize madeIn = MadeInLine.size().expandedTo(m_madeInLabel->sizeHint());
    place(m_homePageLabel, HomePageLine, HomePageLine.left());
    place(m_madeInLabel, MadeInLine, width - (ClientSize.width() - MadeInLine.right() - 1) - madeIn.width());
    m_pictureLabel->move(16 + m_raised / 2 + growth.width() / 2, 16);
    setFixedSize(width, ClientSize.height() + growth.height() - m_raised);
}

void AboutDialog::setTexts(const QString &caption, const QString &nameAndVersion)
{
    setWindowTitle(caption);
    m_nameAndVersionLabel->setText(nameAndVersion);
    placeLines();
}

void AboutDialog::colourLink()
{
    // Navy as designed on a light background; in a dark theme navy cannot be read, and the theme's own
    // link colour takes its place.
    const QColor navy(0, 0, 128);
    const QColor background = palette().color(QPalette::Window);
    QPalette link = m_homePageLabel->palette();
    link.setColor(QPalette::WindowText,
                  Contrast::ratio(navy, background) >= 4.5 ? navy : palette().color(QPalette::Link));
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
