/*
 * Prepares a decoded image for display: scaledFor shrinks it to the size PreviewFit asks for, and
 * oriented turns it upright by its EXIF orientation.
 */
#include "Decoders.h"

#include <QTransform>

namespace Decoders {

QImage scaledFor(QImage image, QSize own, const PreviewFit::DecodeTarget &target)
{
    const QSize wanted = PreviewFit::decodeSize(own, target);
    // This only shrinks: when the wanted size is empty or not smaller in both width and height,
    // the image is returned as decoded.
    if (wanted.isEmpty() || wanted.width() >= image.width() || wanted.height() >= image.height())
        return image;
    return image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage oriented(QImage image, int exifOrientation)
{
    switch (exifOrientation) {
    case 2:
        return image.mirrored(true, false);
    case 3:
        return image.transformed(QTransform().rotate(180));
    case 4:
        return image.mirrored(false, true);
    case 5:
        return image.transformed(QTransform().rotate(90)).mirrored(true, false);
    case 6:
        return image.transformed(QTransform().rotate(90));
    case 7:
        return image.transformed(QTransform().rotate(270)).mirrored(true, false);
    case 8:
        return image.transformed(QTransform().rotate(270));
    // Orientation 1 and any value outside 2 to 8 leave the image as it is.
    default:
        return image;
    }
}

} // namespace Decoders
