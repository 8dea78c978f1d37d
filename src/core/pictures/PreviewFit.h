#pragma once

#include <QSize>

namespace PreviewFit {

/// The size at which a picture is drawn into an area, anchored at the area's top-left corner. Integer
/// arithmetic, fractions dropped. An empty picture gives an empty size: nothing is drawn.
QSize drawnSize(QSize picture, QSize area, bool stretch, bool proportional);

/// How a picture is to be drawn: the area in device pixels and the two drawing settings. An empty area
/// asks for the picture at its own size.
struct DecodeTarget
{
    QSize area;
    bool stretch = true;
    bool proportional = true;

    bool operator==(const DecodeTarget &) const = default;
};

/// The size to decode a picture at for the target: the picture scaled evenly, never enlarged, just
/// large enough to cover the size it will be drawn at.
QSize decodeSize(QSize picture, const DecodeTarget &target);

} // namespace PreviewFit
