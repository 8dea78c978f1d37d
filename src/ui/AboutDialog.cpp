#include "AboutDialog.h"

#include "Desktop.h"
#include "ProgramInfo.h"
#include "WebAddresses.h"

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
    setFixedSize(ClientSize);

    // The picture has an alpha channel: the dialog's background shows through its empty parts.
    label(this, "pictureLabel", {}, { 16, 16, 512, 512 })
        ->setPixmap(QPixmap(QStringLiteral(":/icons/olvo-512.png")));
    m_nameAndVersionLabel = label(this, "nameAndVersionLabel", QStringLiteral("*"), { 16, 548, 0, 17 });
    label(this, "makerLabel", ProgramInfo::makerNotice(), { 16, 576, 417, 17 });

    m_homePageLabel = label(this, "homePageLabel", WebAddresses::homePageText(), { 16, 600, 155, 17 });
    QPalette navy = m_homePageLabel->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    m_homePageLabel->setPalette(navy);
    m_homePageLabel->setCursor(Qt::PointingHandCursor);
    m_homePageLabel->installEventFilter(this);

    QLabel *madeIn = label(this, "madeInLabel", tr("Made in Brazil"), { 438, 600, 90, 17 });
    madeIn->setAlignment(Qt::AlignCenter);
    madeIn->setLayoutDirection(Qt::RightToLeft);
}

void AboutDialog::setTexts(const QString &caption, const QString &nameAndVersion)
{
    setWindowTitle(caption);
    m_nameAndVersionLabel->setText(nameAndVersion);
    m_nameAndVersionLabel->adjustSize();
    m_nameAndVersionLabel->setGeometry(16, 548, m_nameAndVersionLabel->width(), 17);
}

bool AboutDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_homePageLabel && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // Whether the desktop could open the page is not looked at: the box stays as it is either way.
        runGuarded(m_reportFailure, [this] { m_desktop.openUrl(WebAddresses::HomePage); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
