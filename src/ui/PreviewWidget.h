#pragma once

#include "Picture.h"

#include <QPixmap>
#include <QWidget>

/// The picture area. It only paints: the picture scaled into its area by the fitting rule, anchored at
/// the top-left corner, with no frame and no fill.
class PreviewWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PreviewWidget(QWidget *parent = nullptr);

    const Picture &picture() const { return m_picture; }
    void showPicture(const Picture &picture);
    void clearPicture();

    bool stretch() const { return m_stretch; }
    void setStretch(bool stretch);
    bool proportional() const { return m_proportional; }
    void setProportional(bool proportional);

    /// Where the picture is drawn now, in the widget's own coordinates.
    QSize drawnSize() const;
    /// The size of the scaled copy kept for painting, in device pixels: never more than the screens show.
    QSize paintedPixmapSize() const { return m_fitted.size(); }

signals:
    /// The picture is drawn larger than it was decoded: a sharper decode would show better.
    void sharperPictureWanted();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void askForSharperPictureIfNeeded();
    /// The part of the drawn area that lies on a screen.
    QRect visiblePart(QSize drawn) const;
    void rebuildFittedPixmap(QSize drawn, QRect part, qreal pixelRatio);

    Picture m_picture;
    bool m_stretch = true;
    bool m_proportional = true;
    // The picture scaled for the current area, rebuilt only when the picture or the drawn size changes.
    QPixmap m_fitted;
    QSize m_fittedSize;
    QRect m_fittedPart; // the part of the drawn area it covers
};
