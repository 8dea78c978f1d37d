#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

/// Where the whole picture lies in the preview while the user looks closer: fitted, or zoomed to a drawing
/// that the user moves by dragging. The drawing is in the preview's own coordinates.
class ZoomView
{
public:
    enum class Change { None, Fitted, Zoomed };

    /// True while the picture is drawn larger than fitted.
    bool zoomed() const { return m_zoomed; }
    /// While zoomed, where the whole picture lies.
    const QRectF &drawing() const { return m_drawing; }

    /// Draws the whole picture in the rectangle, or fits it again when it is no larger than fitted.
    Change show(const QRectF &drawn, QSizeF fitted);
    /// Fits the picture again and ends a drag; Fitted when it was zoomed.
    Change fit();

    /// A drag starts at the point; false when there is nothing to drag (the picture is fitted).
    bool startDrag(QPointF point);
    bool dragging() const { return m_dragging; }
    /// How far the pointer moved since the last point of the drag.
    QPointF dragTo(QPointF point);
    void endDrag() { m_dragging = false; }

private:
    bool m_zoomed = false;
    QRectF m_drawing;
    bool m_dragging = false;
    QPointF m_dragPoint; // where the pointer was last while dragging
};
