#include "PreviewFit.h"

#include <algorithm>
#include <cmath>

namespace PreviewFit {

QSize drawnSize(QSize picture, QSize area, bool stretch, bool proportional)
{
    const qint64 pictureWidth = picture.width();
    const qint64 pictureHeight = picture.height();
    const qint64 areaWidth = area.width();
    const qint64 areaHeight = area.height();
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return {};

    const bool larger = pictureWidth > areaWidth || pictureHeight > areaHeight;
    if (!stretch && !(proportional && larger))
        return picture;
    if (!proportional)
        return area;

    qint64 width = areaWidth;
    qint64 height = pictureHeight * areaWidth / pictureWidth;
    if (height > areaHeight) {
        height = areaHeight;
        width = pictureWidth * areaHeight / pictureHeight;
    }
    return { int(width), int(height) };
}

QSize decodeSize(QSize picture, const DecodeTarget &target)
{
    if (target.area.isEmpty() || picture.isEmpty())
        return picture;
    const QSize drawn = drawnSize(picture, target.area, target.stretch, target.proportional);
    const double scale
        = std::max(double(drawn.width()) / picture.width(), double(drawn.height()) / picture.height());
    if (scale >= 1)
        return picture;
    // An even scaling that lands within a pixel of the drawn size is the drawn size itself. A picture
    // drawn less than a pixel high or wide still gets one, so that there is something to enlarge later.
    const double width = picture.width() * scale;
    const double height = picture.height() * scale;
    if (std::abs(width - drawn.width()) <= 1 && std::abs(height - drawn.height()) <= 1 && !drawn.isEmpty())
        return drawn;
    return { std::max(1, int(std::ceil(width))), std::max(1, int(std::ceil(height))) };
}

} // namespace PreviewFit
