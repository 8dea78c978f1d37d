/*
 * Builds the program's icon from four of its own PNG resources, each read through resourcePng with
 * the format fixed, not detected from content.
 */
#include "ApplicationIcon.h"

#include <QImageReader>
#include <QPixmap>

QIcon applicationIcon()
{
    QIcon icon;
    for (int size : { 16, 32, 48, 128 })
        icon.addPixmap(QPixmap::fromImage(resourcePng(QStringLiteral(":/icons/olvo-%1.png").arg(size))));
    return icon;
}

QImage resourcePng(const QString &path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}
