#include "PreviewWidget.h"

#include "PreviewFit.h"

#include <QPainter>
#include <QScreen>

PreviewWidget::PreviewWidget(QWidget *parent)
    : QWidget(parent)
{
}

void PreviewWidget::showPicture(const Picture &picture)
{
    m_picture = picture;
    m_fitted = QPixmap();
    update();
    askForSharperPictureIfNeeded();
}

void PreviewWidget::clearPicture()
{
    showPicture({});
}

void PreviewWidget::setStretch(bool stretch)
{
    if (stretch == m_stretch)
        return;
    m_stretch = stretch;
    update();
    askForSharperPictureIfNeeded();
}

void PreviewWidget::setProportional(bool proportional)
{
    if (proportional == m_proportional)
        return;
    m_proportional = proportional;
    update();
    askForSharperPictureIfNeeded();
}

QSize PreviewWidget::drawnSize() const
{
    return PreviewFit::drawnSize(m_picture.size, size(), m_stretch, m_proportional);
}

QRect PreviewWidget::visiblePart(QSize drawn) const
{
    QRect part(QPoint(0, 0), drawn);
    if (const QScreen *display = screen()) {
        const QRect desktop = display->virtualGeometry();
        part &= QRect(mapFromGlobal(desktop.topLeft()), desktop.size());
    }
    return part;
}

void PreviewWidget::paintEvent(QPaintEvent *)
{
    const QSize drawn = drawnSize();
    if (drawn.isEmpty() || m_picture.image.isNull())
        return;
    const qreal pixelRatio = devicePixelRatioF();
    // A window larger than the screens keeps no pixmap of what no screen shows.
    const QRect part = visiblePart(drawn);
    if (part.isEmpty())
        return;
    if (m_fitted.isNull() || m_fittedSize != drawn || m_fittedPart != part
        || !qFuzzyCompare(m_fitted.devicePixelRatio(), pixelRatio))
        rebuildFittedPixmap(drawn, part, pixelRatio);
    QPainter painter(this);
    painter.drawPixmap(part.topLeft(), m_fitted);
}

void PreviewWidget::rebuildFittedPixmap(QSize drawn, QRect part, qreal pixelRatio)
{
    const QSize devicePixels = (QSizeF(part.size()) * pixelRatio).toSize();
    const QImage &image = m_picture.image;
    QImage piece = image;
    if (part.size() != drawn) {
        // The part of the picture under the visible part of the area.
        const qreal across = qreal(image.width()) / drawn.width();
        const qreal down = qreal(image.height()) / drawn.height();
        piece = image.copy(
            QRectF(part.x() * across, part.y() * down, part.width() * across, part.height() * down)
                .toAlignedRect());
    }
    m_fitted
        = QPixmap::fromImage(piece.size() == devicePixels ? piece
                                                          : piece.scaled(devicePixels, Qt::IgnoreAspectRatio,
                                                                         Qt::SmoothTransformation));
    m_fitted.setDevicePixelRatio(pixelRatio);
    m_fittedSize = drawn;
    m_fittedPart = part;
}

void PreviewWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    askForSharperPictureIfNeeded();
}

void PreviewWidget::askForSharperPictureIfNeeded()
{
    // A picture decoded for a smaller area is stretched for the moment.
    const QImage &image = m_picture.image;
    if (image.isNull())
        return;
    const QSize devicePixels = (QSizeF(drawnSize()) * devicePixelRatioF()).toSize();
    const bool widerThanDecoded
        = image.width() < devicePixels.width() && image.width() < m_picture.size.width();
    const bool tallerThanDecoded
        = image.height() < devicePixels.height() && image.height() < m_picture.size.height();
    if (widerThanDecoded || tallerThanDecoded)
        emit sharperPictureWanted();
}
