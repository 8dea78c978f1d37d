#include "PreviewZoom.h"

#include <algorithm>
#include <cmath>

namespace PreviewZoom {

namespace {

// Sizes that differ by less than this share of themselves are the same size: sums of fractions that
// should land on a size land a hair beside it.
constexpr double Tolerance = 1e-6;

// The share of the visible part's width and height decoded beyond it on each side, so that a short pan
// shows sharp pixels at once and asks for no decode.
constexpr double Margin = 0.25;

// JPEG's blocks: Qt's reader decodes a part at an eighth, a quarter or a half of its size only when the
// part starts and ends on this grid.
constexpr int Grid = 8;

bool isBelow(double value, double limit)
{
    return value < limit * (1 - Tolerance);
}

bool isAbove(double value, double limit)
{
    return value > limit * (1 + Tolerance);
}

// One side of clamped().
double clampedStart(double start, double length, double areaLength)
{
    if (length <= areaLength)
        return 0;
    return std::clamp(start, areaLength - length, 0.0);
}

} // namespace

QSizeF actualSize(QSize picture, QSizeF fitted, qreal pixelRatio)
{
    if (picture.isEmpty() || fitted.isEmpty())
        return {};
    const QSizeF own = QSizeF(picture) / pixelRatio;
    // The fitting rule drops fractions of a pixel: a drawing within a pixel of the picture's shape keeps it.
    const double acrossForDown = fitted.height() * picture.width() / picture.height();
    if (std::abs(acrossForDown - fitted.width()) <= 1)
        return own;
    const double enlarged = std::max(own.width() / fitted.width(), own.height() / fitted.height());
    return fitted * enlarged;
}

QRectF clamped(const QRectF &drawn, QSizeF area)
{
    return { clampedStart(drawn.x(), drawn.width(), area.width()),
             clampedStart(drawn.y(), drawn.height(), area.height()), drawn.width(), drawn.height() };
}

QRectF resizedAround(const QRectF &drawn, QPointF point, QSizeF size, QSizeF area)
{
    if (drawn.isEmpty())
        return drawn;
    const double acrossShare = (point.x() - drawn.x()) / drawn.width();
    const double downShare = (point.y() - drawn.y()) / drawn.height();
    const QPointF start(point.x() - acrossShare * size.width(), point.y() - downShare * size.height());
    return clamped({ start, size }, area);
}

QRectF zoomedAround(const QRectF &drawn, QPointF point, double factor, QSizeF fitted, QSizeF actual,
                    QSizeF area)
{
    if (drawn.isEmpty() || fitted.isEmpty())
        return drawn;
    QSizeF size = drawn.size() * factor;
    // The picture shown pixel for pixel is where a step stops on its way, in and out.
    const bool passesActual
        = (isBelow(drawn.width(), actual.width()) && isAbove(size.width(), actual.width()))
        || (isAbove(drawn.width(), actual.width()) && isBelow(size.width(), actual.width()));
    if (passesActual)
        size = actual;
    const QSizeF largest = actual.width() > fitted.width() ? actual * LargestScale : fitted * LargestScale;
    if (!isAbove(size.width(), fitted.width()))
        size = fitted;
    else if (size.width() > largest.width())
        size = largest;
    return resizedAround(drawn, point, size, area);
}

QRectF visiblePart(const QRectF &drawn, QSize picture, const QRectF &shown)
{
    const QRectF seen = drawn & shown;
    if (seen.isEmpty() || picture.isEmpty())
        return {};
    const double across = picture.width() / drawn.width();
    const double down = picture.height() / drawn.height();
    return QRectF((seen.x() - drawn.x()) * across, (seen.y() - drawn.y()) * down, seen.width() * across,
                  seen.height() * down)
        & QRectF(QPointF(0, 0), QSizeF(picture));
}

double scaleOf(const QRectF &drawn, QSize picture, qreal pixelRatio)
{
    if (picture.isEmpty())
        return 0;
    return pixelRatio * std::max(drawn.width() / picture.width(), drawn.height() / picture.height());
}

Region wantedRegion(const QRectF &drawn, QSize picture, const QRectF &shown, qreal pixelRatio)
{
    const QRectF visible = visiblePart(drawn, picture, shown);
    if (visible.isEmpty())
        return {};
    const QRectF withMargin = visible.adjusted(-visible.width() * Margin, -visible.height() * Margin,
                                               visible.width() * Margin, visible.height() * Margin);
    const int left = int(std::floor(std::max(0.0, withMargin.left()) / Grid)) * Grid;
    const int top = int(std::floor(std::max(0.0, withMargin.top()) / Grid)) * Grid;
    const int right = std::min(picture.width(), int(std::ceil(withMargin.right() / Grid)) * Grid);
    const int bottom = std::min(picture.height(), int(std::ceil(withMargin.bottom() / Grid)) * Grid);
    return { QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)),
             std::min(1.0, scaleOf(drawn, picture, pixelRatio)) };
}

bool serves(const Region &held, const Region &wanted, const QRectF &visible)
{
    if (held.isEmpty() || wanted.isEmpty() || isBelow(held.scale, wanted.scale))
        return false;
    // The visible part's edges fall between pixels: the pixels it touches must be held.
    return held.part.contains(visible.toAlignedRect());
}

} // namespace PreviewZoom
