/*
 * Computes the size a picture is drawn at, keeping or ignoring its proportions.
 */
#include "PreviewFit.h"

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

    // The width is fitted first, then the height: a 4000x3000 picture in an 800x800 area gives
    // 800x600, and in 800x300 the height of 600 is too tall, so it gives 400x300.
    qint64 width = areaWidth;
    qint64 height = pictureHeight * areaWidth / pictureWidth;
    if (height > areaHeight) {
        height = areaHeight;
        width = pictureWidth * areaHeight / pictureHeight;
    }
    return { int(width), int(height) };
}

} // namespace PreviewFit
