#include "PreviewWidget.h"

#include "PreviewFit.h"

#include <QPainter>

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

void PreviewWidget::paintEvent(QPaintEvent *)
{
    const QSize drawn = drawnSize();
    if (drawn.isEmpty() || m_picture.image.isNull())
        return;
    const qreal pixelRatio = devicePixelRatioF();
    if (m_fitted.isNull() || m_fittedSize != drawn || !qFuzzyCompare(m_fitted.devicePixelRatio(), pixelRatio))
        rebuildFittedPixmap(drawn, pixelRatio);
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_fitted);
}

void PreviewWidget::rebuildFittedPixmap(QSize drawn, qreal pixelRatio)
{
    const QSize devicePixels = (QSizeF(drawn) * pixelRatio).toSize();
    const QImage &image = m_picture.image;
    m_fitted
        = QPixmap::fromImage(image.size() == devicePixels ? image
                                                          : image.scaled(devicePixels, Qt::IgnoreAspectRatio,
                                                                         Qt::SmoothTransformation));
    m_fitted.setDevicePixelRatio(pixelRatio);
    m_fittedSize = drawn;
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
