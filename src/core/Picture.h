#pragma once

#include <QImage>
#include <QSize>

/// A decoded picture, upright. An empty picture (from a zero-length file) has a null image and size 0 x 0.
struct Picture
{
    QImage image;
    QSize size; // the picture's own size in pixels, as shown upright

    bool isEmpty() const { return size.isEmpty(); }
};
