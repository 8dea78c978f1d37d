#pragma once

#include "Picture.h"
#include "PictureLoader.h"
#include "PreviewZoom.h"
#include "SharpRegionStore.h"
#include "ZoomView.h"

#include <QPixmap>
#include <QWidget>

/// The picture area. It only paints: the picture scaled into its area by the fitting rule, anchored at
/// the top-left corner, with no frame and no fill; or, when the user looks closer, the picture zoomed and
/// panned, with a region decoded sharp over it. It never takes the focus, so typing goes on meanwhile.
class PreviewWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PreviewWidget(QWidget *parent = nullptr);

    const Picture &picture() const { return m_picture; }
    /// Shows the picture fitted; a picture of the photo shown already (a sharper decode of the same file)
    /// keeps the zoom and the region decoded sharp.
    void showPicture(const Picture &picture);
    void clearPicture();

    bool stretch() const { return m_stretch; }
    void setStretch(bool stretch);
    bool proportional() const { return m_proportional; }
    void setProportional(bool proportional);

    /// The size at which the fitting rule draws the picture, in the widget's own coordinates.
    QSize drawnSize() const;
    /// The size of the scaled copy kept for painting, in device pixels: never more than the screens show.
    QSize paintedPixmapSize() const { return zoomed() ? m_zoomedPixmap.size() : m_fitted.size(); }

    /// Zooms in or out a step around the middle of the picture as shown, or fits it again.
    void zoom(PreviewZoom::Change change);
    /// True while the picture is drawn larger than fitted.
    bool zoomed() const { return m_view.zoomed(); }
    /// Where the whole picture lies now, fitted or zoomed, in the widget's own coordinates.
    QRectF pictureRect() const;

    /// A region of the picture shown, decoded sharp for the view that asked for it with sharpRegionWanted;
    /// one asked for before another is dropped.
    void showSharpRegion(const PreviewZoom::Region &asked, const PictureLoader::DecodedRegion &region);
    /// The whole picture shown, decoded at its own size with its halves: every view is drawn from it, and
    /// no region is asked for, until another picture comes.
    void keepWholePicture(const PictureLoader::DecodedRegion &whole, const QList<QImage> &halves);
    /// The region decoded sharp that is painted over the picture enlarged; empty without one.
    const PictureLoader::DecodedRegion &sharpRegion() const { return m_sharp.region(); }

signals:
    /// The picture is drawn larger than it was decoded: a sharper decode would show better.
    void sharperPictureWanted();
    /// The picture is zoomed beyond the sharpness of its decode: this region decoded sharp would show it as
    /// drawn. An empty region: none is wanted any more.
    void sharpRegionWanted(const PreviewZoom::Region &region);
    /// The view is sharp, and the next step in is likely to want this region: decoded ahead, it would show
    /// that step sharp at once.
    void sharpRegionAhead(const PreviewZoom::Region &region);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void askForSharperPictureIfNeeded();
    /// The part of the drawn area that lies on a screen.
    QRect visiblePart(QSize drawn) const;
    void rebuildFittedPixmap(QSize drawn, QRect part, qreal pixelRatio);

    /// Draws the whole picture in the rectangle, or fitted again when it is no larger than fitted.
    void setView(const QRectF &drawn);
    void viewChanged(ZoomView::Change change);
    void fit();
    void zoomAround(QPointF point, double factor);
    QSizeF fittedSize() const { return QSizeF(drawnSize()); }
    QSizeF actualSize() const;
    /// The part of the widget that lies on a screen.
    QRectF shownArea() const;
    void askForSharpRegionIfNeeded();
    void askForRegionAhead();
    void dropSharpRegion(bool anotherPicture = false);
    void paintZoomed();
    void rebuildZoomedPixmap(QRect part, qreal pixelRatio);
    /// Draws the image, which covers that part of the picture, where the view puts it within the part shown.
    void drawPiece(QPainter &painter, QRect covered, const QImage &image, QRect part) const;

    Picture m_picture;
    bool m_stretch = true;
    bool m_proportional = true;
    // The picture scaled for the current area, rebuilt only when the picture or the drawn size changes.
    QPixmap m_fitted;
    QSize m_fittedSize;
    QRect m_fittedPart; // the part of the drawn area it covers

    ZoomView m_view;
    SharpRegionStore m_sharp; // painted over the picture enlarged
    // What is shown while zoomed, rebuilt when the view, the pictures or the shown part change.
    QPixmap m_zoomedPixmap;
    QRect m_zoomedPart;
};
