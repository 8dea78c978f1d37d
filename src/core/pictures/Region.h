#pragma once

#include <QRect>
#include <QSize>

// What the decoders take from the preview when the user looks closer; the arithmetic that finds it is the
// preview's own.
namespace PreviewZoom {

/// A part of a picture to decode sharp, and the scale to decode it at: device pixels to a picture pixel,
/// never more than one.
struct Region
{
    QRect part;
    double scale = 0;

    bool isEmpty() const { return part.isEmpty() || scale <= 0; }
    /// The size of the part decoded at the scale.
    QSize decodedSize() const;
    bool operator==(const Region &) const = default;
};

} // namespace PreviewZoom
