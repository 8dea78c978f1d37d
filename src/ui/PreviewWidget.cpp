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
        m_zoomed = false;
        m_dragging = false;
        dropSharpRegion();
    }
    update();
    askForSharperPictureIfNeeded();
    // The region asked for may have been called off with the decode of this picture: asked for again.
    m_wanted = {};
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
    if (m_zoomed) {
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
    if (m_zoomed)
        setView(PreviewZoom::clamped(m_view, size()));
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
    return m_zoomed ? m_view : QRectF(QPointF(0, 0), fittedSize());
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
    const QSizeF fitted = fittedSize();
    // Steps in and out again land a hair beside the fitted size: that is fitted.
    if (drawn.isEmpty()
        || (drawn.width() <= fitted.width() * (1 + 1e-6) && drawn.height() <= fitted.height() * (1 + 1e-6))) {
        fit();
        return;
    }
    if (m_zoomed && drawn == m_view)
        return;
    m_zoomed = true;
    m_view = drawn;
    m_zoomedPixmap = QPixmap();
    update();
    askForSharpRegionIfNeeded();
}

void PreviewWidget::fit()
{
    m_dragging = false;
    if (!m_zoomed)
        return;
    m_zoomed = false;
    m_view = {};
    m_zoomedPixmap = QPixmap();
    // The memory a sharp region takes is given back: looking closer again decodes it again.
    dropSharpRegion();
    update();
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
    if (event->button() != Qt::LeftButton || !m_zoomed) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_dragging = true;
    m_dragStart = event->position();
    event->accept();
}

void PreviewWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging || !(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // From the last position, not the first: past an edge the picture stops, and it follows the pointer
    // back at once.
    const QPointF moved = event->position() - m_dragStart;
    m_dragStart = event->position();
    setView(PreviewZoom::clamped(m_view.translated(moved), size()));
    event->accept();
}

void PreviewWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

void PreviewWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_picture.isEmpty() || m_picture.image.isNull()) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    if (m_zoomed)
        fit();
    else
        setView(PreviewZoom::resizedAround(pictureRect(), event->position(), actualSize(), size()));
    event->accept();
}

void PreviewWidget::showSharpRegion(const PreviewZoom::Region &asked,
                                    const PictureLoader::DecodedRegion &region)
{
    const QImage &image = region.picture.image;
    if (!m_zoomed || asked != m_wanted || image.isNull() || region.part.isEmpty()
        || !(region.picture.source == m_picture.source))
        return;
    m_wanted = {};
    m_sharp = region;
    m_sharpHalves.clear();
    m_sharpScale = { region.part,
                     std::min(double(image.width()) / region.part.width(),
                              double(image.height()) / region.part.height()) };
    m_zoomedPixmap = QPixmap();
    update();
    // The view may have moved meanwhile to where this region does not reach.
    askForSharpRegionIfNeeded();
}

void PreviewWidget::dropSharpRegion()
{
    m_sharp = {};
    m_sharpHalves.clear();
    m_sharpScale = {};
    if (!m_wanted.isEmpty()) {
        m_wanted = {};
        emit sharpRegionWanted({});
    }
}

void PreviewWidget::askForSharpRegionIfNeeded()
{
    const QImage &image = m_picture.image;
    if (!m_zoomed || image.isNull() || m_picture.isEmpty() || m_sharp.sharpest)
        return;
    const QRectF shown = shownArea();
    const PreviewZoom::Region wanted
        = PreviewZoom::wantedRegion(m_view, m_picture.size, shown, devicePixelRatioF());
    const double decodedScale = std::min(double(image.width()) / m_picture.size.width(),
                                         double(image.height()) / m_picture.size.height());
    const QRectF visible = PreviewZoom::visiblePart(m_view, m_picture.size, shown);
    // Up to the sharpness of the picture decoded for the fitted drawing, enlarging it is enough.
    const PreviewZoom::Region fitted { QRect(QPoint(0, 0), m_picture.size), decodedScale };
    if (wanted.isEmpty() || PreviewZoom::serves(fitted, wanted, visible)
        || PreviewZoom::serves(m_sharpScale, wanted, visible)) {
        if (!m_wanted.isEmpty()) {
            m_wanted = {};
            emit sharpRegionWanted({});
        }
        return;
    }
    if (PreviewZoom::serves(m_wanted, wanted, visible))
        return;
    m_wanted = wanted;
    emit sharpRegionWanted(wanted);
}

void PreviewWidget::paintZoomed()
{
    if (m_picture.image.isNull())
        return;
    const qreal pixelRatio = devicePixelRatioF();
    // As fitted: a window larger than the screens keeps no pixmap of what no screen shows.
    const QRect part = m_view.toAlignedRect() & shownArea().toAlignedRect();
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
        if (!m_sharp.picture.image.isNull()) {
            const double shown = PreviewZoom::scaleOf(m_view, m_picture.size, pixelRatio);
            drawPiece(painter, m_sharp.part, sharpImageFor(m_sharpScale.scale / shown), part);
        }
    }
    m_zoomedPixmap = QPixmap::fromImage(std::move(canvas));
    m_zoomedPart = part;
}

const QImage &PreviewWidget::sharpImageFor(double reduction)
{
    // Each half is made from the one before, the first time it is needed.
    qsizetype level = 0;
    for (; reduction > 2; reduction /= 2, ++level) {
        if (level == m_sharpHalves.size()) {
            const QImage &larger = level == 0 ? m_sharp.picture.image : m_sharpHalves.at(level - 1);
            if (larger.width() < 2 || larger.height() < 2)
                break;
            m_sharpHalves.append(
                larger.scaled(larger.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
    }
    return level == 0 ? m_sharp.picture.image : m_sharpHalves.at(level - 1);
}

void PreviewWidget::drawPiece(QPainter &painter, QRect covered, const QImage &image, QRect part) const
{
    const double across = m_view.width() / m_picture.size.width();
    const double down = m_view.height() / m_picture.size.height();
    const QRectF target(m_view.x() + covered.x() * across, m_view.y() + covered.y() * down,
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
