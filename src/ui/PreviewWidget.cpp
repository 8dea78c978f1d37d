#include "PreviewWidget.h"

#include "PreviewFit.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>

#include <cmath>

PreviewWidget::PreviewWidget(QWidget *parent)
    : QWidget(parent)
{
    // Clicks, drags and the wheel over the photo leave the keyboard in the name box, so typing goes on.
    setFocusPolicy(Qt::NoFocus);
}

void PreviewWidget::showPicture(const Picture &picture)
{
    // A sharper decode of the photo on screen keeps what the user looks at; another photo comes fitted.
    const bool samePhoto
        = !picture.isEmpty() && picture.source == m_picture.source && picture.size == m_picture.size;
    m_picture = picture;
    m_fitted = QPixmap();
    m_zoomedPixmap = QPixmap();
    if (!samePhoto) {
        m_view.fit();
        dropSharpRegion(true);
    }
    update();
    askForSharperPictureIfNeeded();
    // The region asked for may have been called off with the decode of this picture: asked for again.
    m_sharp.forgetQuestion();
    askForSharpRegionIfNeeded();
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
    // The drawing rule changes: what was zoomed no longer says where to look.
    fit();
    update();
    askForSharperPictureIfNeeded();
}

void PreviewWidget::setProportional(bool proportional)
{
    if (proportional == m_proportional)
        return;
    m_proportional = proportional;
    fit();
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
    if (zoomed()) {
        paintZoomed();
        return;
    }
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
    if (zoomed())
        setView(PreviewZoom::clamped(m_view.drawing(), size()));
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

QRectF PreviewWidget::pictureRect() const
{
    return zoomed() ? m_view.drawing() : QRectF(QPointF(0, 0), fittedSize());
}

QSizeF PreviewWidget::actualSize() const
{
    return PreviewZoom::actualSize(m_picture.size, fittedSize(), devicePixelRatioF());
}

QRectF PreviewWidget::shownArea() const
{
    QRect area = rect();
    if (const QScreen *display = screen()) {
        const QRect desktop = display->virtualGeometry();
        area &= QRect(mapFromGlobal(desktop.topLeft()), desktop.size());
    }
    return area;
}

void PreviewWidget::zoom(PreviewZoom::Change change)
{
    if (change == PreviewZoom::Change::Fit) {
        fit();
        return;
    }
    const QRectF seen = pictureRect() & QRectF(rect());
    zoomAround(seen.center(), change == PreviewZoom::Change::In ? PreviewZoom::Step : 1 / PreviewZoom::Step);
}

void PreviewWidget::zoomAround(QPointF point, double factor)
{
    if (m_picture.isEmpty() || m_picture.image.isNull())
        return;
    setView(PreviewZoom::zoomedAround(pictureRect(), point, factor, fittedSize(), actualSize(), size()));
}

void PreviewWidget::setView(const QRectF &drawn)
{
    viewChanged(m_view.show(drawn, fittedSize()));
}

void PreviewWidget::fit()
{
    viewChanged(m_view.fit());
}

void PreviewWidget::viewChanged(ZoomView::Change change)
{
    if (change == ZoomView::Change::None)
        return;
    m_zoomedPixmap = QPixmap();
    update();
    if (change == ZoomView::Change::Zoomed)
        askForSharpRegionIfNeeded();
    else
        dropSharpRegion(); // the memory a sharp region takes is given back: looking closer again decodes it
}

void PreviewWidget::wheelEvent(QWheelEvent *event)
{
    const int turned = event->angleDelta().y();
    if (turned == 0 || m_picture.isEmpty()) {
        event->ignore();
        return;
    }
    // A notch of an ordinary wheel is 120; finer wheels and touchpads send parts of one.
    zoomAround(event->position(), std::pow(PreviewZoom::Step, turned / 120.0));
    event->accept();
}

void PreviewWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_view.startDrag(event->position())) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
}

void PreviewWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_view.dragging() || !(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const QPointF moved = m_view.dragTo(event->position());
    setView(PreviewZoom::clamped(m_view.drawing().translated(moved), size()));
    event->accept();
}

void PreviewWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_view.endDrag();
    QWidget::mouseReleaseEvent(event);
}

void PreviewWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_picture.isEmpty() || m_picture.image.isNull()) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    if (zoomed())
        fit();
    else
        setView(PreviewZoom::resizedAround(pictureRect(), event->position(), actualSize(), size()));
    event->accept();
}

void PreviewWidget::showSharpRegion(const PreviewZoom::Region &asked,
                                    const PictureLoader::DecodedRegion &region)
{
    if (!zoomed() || !(region.picture.source == m_picture.source) || !m_sharp.take(asked, region))
        return;
    m_zoomedPixmap = QPixmap();
    update();
    // The view may have moved meanwhile to where this region does not reach.
    askForSharpRegionIfNeeded();
}

void PreviewWidget::keepWholePicture(const PictureLoader::DecodedRegion &whole, const QList<QImage> &halves)
{
    if (whole.picture.image.isNull() || !(whole.picture.source == m_picture.source))
        return;
    if (m_sharp.keepWhole(whole, halves))
        emit sharpRegionWanted({});
    m_zoomedPixmap = QPixmap();
    if (zoomed())
        update();
}

void PreviewWidget::dropSharpRegion(bool anotherPicture)
{
    if (m_sharp.drop(anotherPicture))
        emit sharpRegionWanted({});
}

void PreviewWidget::askForSharpRegionIfNeeded()
{
    const QImage &image = m_picture.image;
    if (!zoomed() || image.isNull() || m_picture.isEmpty() || m_sharp.region().sharpest)
        return;
    const QRectF shown = shownArea();
    const PreviewZoom::Region wanted
        = PreviewZoom::wantedRegion(m_view.drawing(), m_picture.size, shown, devicePixelRatioF());
    const double decodedScale = std::min(double(image.width()) / m_picture.size.width(),
                                         double(image.height()) / m_picture.size.height());
    // Up to the sharpness of the picture decoded for the fitted drawing, enlarging it is enough.
    const PreviewZoom::Region fitted { QRect(QPoint(0, 0), m_picture.size), decodedScale };
    const QRectF visible = PreviewZoom::visiblePart(m_view.drawing(), m_picture.size, shown);
    if (const std::optional<PreviewZoom::Region> ask = m_sharp.toAskFor(wanted, fitted, visible))
        emit sharpRegionWanted(*ask);
    if (!m_sharp.asking() && PreviewZoom::serves(m_sharp.held(), wanted, visible))
        askForRegionAhead();
}

void PreviewWidget::askForRegionAhead()
{
    // Where the keys' next step in would draw the picture.
    const QRectF seen = pictureRect() & QRectF(rect());
    const QRectF next = PreviewZoom::zoomedAround(pictureRect(), seen.center(), PreviewZoom::Step,
                                                  fittedSize(), actualSize(), size());
    if (next.size() == pictureRect().size())
        return;
    const QRectF shown = shownArea();
    QRectF ahead = next;
    PreviewZoom::Region wanted = PreviewZoom::wantedRegion(next, m_picture.size, shown, devicePixelRatioF());
    // A step whose region is cut from the pixels read for this view takes a few milliseconds when it comes:
    // the step after it, which needs a finer read, is read ahead instead, so that quick steps in find it.
    if (PictureLoader::canCutRegion(m_sharp.region(), wanted)) {
        const QRectF after = PreviewZoom::zoomedAround(next, (next & QRectF(rect())).center(),
                                                       PreviewZoom::Step, fittedSize(), actualSize(), size());
        const PreviewZoom::Region afterWanted
            = PreviewZoom::wantedRegion(after, m_picture.size, shown, devicePixelRatioF());
        if (after.size() != next.size() && !PictureLoader::canCutRegion(m_sharp.region(), afterWanted)) {
            ahead = after;
            wanted = afterWanted;
        }
    }
    if (const std::optional<PreviewZoom::Region> ask
        = m_sharp.toAskAhead(wanted, PreviewZoom::visiblePart(ahead, m_picture.size, shown)))
        emit sharpRegionAhead(*ask);
}

void PreviewWidget::paintZoomed()
{
    if (m_picture.image.isNull())
        return;
    const qreal pixelRatio = devicePixelRatioF();
    // As fitted: a window larger than the screens keeps no pixmap of what no screen shows.
    const QRect part = m_view.drawing().toAlignedRect() & shownArea().toAlignedRect();
    if (part.isEmpty())
        return;
    if (m_zoomedPixmap.isNull() || m_zoomedPart != part
        || !qFuzzyCompare(m_zoomedPixmap.devicePixelRatio(), pixelRatio))
        rebuildZoomedPixmap(part, pixelRatio);
    QPainter painter(this);
    painter.drawPixmap(part.topLeft(), m_zoomedPixmap);
}

void PreviewWidget::rebuildZoomedPixmap(QRect part, qreal pixelRatio)
{
    QImage canvas((QSizeF(part.size()) * pixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    canvas.setDevicePixelRatio(pixelRatio);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.translate(-part.topLeft());
        drawPiece(painter, QRect(QPoint(0, 0), m_picture.size), m_picture.image, part);
        // The sharp pixels replace the enlarged ones, so that no blur shows through where they are clear.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        if (!m_sharp.region().picture.image.isNull()) {
            const double shown = PreviewZoom::scaleOf(m_view.drawing(), m_picture.size, pixelRatio);
            drawPiece(painter, m_sharp.region().part, m_sharp.imageFor(m_sharp.held().scale / shown), part);
        }
    }
    m_zoomedPixmap = QPixmap::fromImage(std::move(canvas));
    m_zoomedPart = part;
}

void PreviewWidget::drawPiece(QPainter &painter, QRect covered, const QImage &image, QRect part) const
{
    const QRectF &view = m_view.drawing();
    const double across = view.width() / m_picture.size.width();
    const double down = view.height() / m_picture.size.height();
    const QRectF target(view.x() + covered.x() * across, view.y() + covered.y() * down,
                        covered.width() * across, covered.height() * down);
    const QRectF seen = target & QRectF(part);
    if (seen.isEmpty())
        return;
    const double imageAcross = image.width() / target.width();
    const double imageDown = image.height() / target.height();
    painter.drawImage(seen, image,
                      QRectF((seen.x() - target.x()) * imageAcross, (seen.y() - target.y()) * imageDown,
                             seen.width() * imageAcross, seen.height() * imageDown));
}
