#pragma once

#include "Region.h"

#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>

// The arithmetic of looking closer: where the whole picture lies in the preview when the user zooms and
// pans, and which part of it to decode sharp (a Region, which the decoders take). A drawing is the rectangle
// that the whole picture covers, in the preview's coordinates; parts of the picture are in its own pixels,
// upright. Pure functions.
namespace PreviewZoom {

/// What the keys ask for.
enum class Change { In, Out, Fit };

/// How much one key press, or one notch of the wheel, enlarges: two steps double the size.
inline constexpr double Step = 1.4142135623730951;
/// The most a picture is enlarged: this many device pixels to one of its pixels.
inline constexpr double LargestScale = 8;

/// The size at which each pixel of the picture takes one device pixel, for a picture fitted at that size:
/// its own size when the fitting kept its shape, else the fitted drawing enlarged evenly until no pixel of
/// the picture is left out along either side.
QSizeF actualSize(QSize picture, QSizeF fitted, qreal pixelRatio);

/// The drawing moved as little as needed to leave no gap inside the area: along a side where it is larger
/// than the area it covers the area; along one where it is smaller it starts where the area starts, as the
/// fitted drawing does.
QRectF clamped(const QRectF &drawn, QSizeF area);

/// The drawing at another size around the point: the point of the picture under it stays under it, as far
/// as clamping lets it.
QRectF resizedAround(const QRectF &drawn, QPointF point, QSizeF size, QSizeF area);

/// The drawing enlarged by the factor (reduced below 1) around the point, never smaller than fitted nor
/// larger than LargestScale times the actual size. A step that passes the actual size stops at it.
QRectF zoomedAround(const QRectF &drawn, QPointF point, double factor, QSizeF fitted, QSizeF actual,
                    QSizeF area);

/// The part of the picture that the shown part of the preview shows, in the picture's pixels.
QRectF visiblePart(const QRectF &drawn, QSize picture, const QRectF &shown);

/// The device pixels that one pixel of the picture takes in the drawing, along the side enlarged more.
double scaleOf(const QRectF &drawn, QSize picture, qreal pixelRatio);

/// The region to decode for a drawing: the visible part with a margin around it for panning, on the
/// 8-pixel grid of JPEG's blocks and within the picture, at the scale drawn (at most the picture's own).
/// Empty when nothing of the picture is shown.
Region wantedRegion(const QRectF &drawn, QSize picture, const QRectF &shown, qreal pixelRatio);

/// True when a region decoded (the part its pixels cover, and their scale) shows the visible part of the
/// wanted one as sharp as it asks.
bool serves(const Region &held, const Region &wanted, const QRectF &visible);

} // namespace PreviewZoom
