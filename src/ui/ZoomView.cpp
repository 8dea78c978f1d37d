#include "ZoomView.h"

ZoomView::Change ZoomView::show(const QRectF &drawn, QSizeF fitted)
{
    // Steps in and out again land a hair beside the fitted size: that is fitted.
    if (drawn.isEmpty()
        || (drawn.width() <= fitted.width() * (1 + 1e-6) && drawn.height() <= fitted.height() * (1 + 1e-6)))
        return fit();
    if (m_zoomed && drawn == m_drawing)
        return Change::None;
    m_zoomed = true;
    m_drawing = drawn;
    return Change::Zoomed;
}

ZoomView::Change ZoomView::fit()
{
    m_dragging = false;
    if (!m_zoomed)
        return Change::None;
    m_zoomed = false;
    m_drawing = {};
    return Change::Fitted;
}

bool ZoomView::startDrag(QPointF point)
{
    if (!m_zoomed)
        return false;
    m_dragging = true;
    m_dragPoint = point;
    return true;
}

QPointF ZoomView::dragTo(QPointF point)
{
    // From the last position, not the first: past an edge the picture stops, and it follows the pointer
    // back at once.
    const QPointF moved = point - m_dragPoint;
    m_dragPoint = point;
    return moved;
}
