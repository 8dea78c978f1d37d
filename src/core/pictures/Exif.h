#pragma once

#include <QByteArrayView>
#include <QIODevice>
#include <QImage>

#include <utility>

// Reading EXIF: the orientation a photo records and the thumbnail it holds, from a JPEG's APP1 segment or
// a WebP's EXIF chunk; and the one table that turns a picture as an orientation says, for every decoder.
// Runs on any thread.
namespace Exif {

/// Turns an image as an EXIF orientation (1 to 8) says; other values leave it as it is.
QImage oriented(QImage image, int orientation);
/// True when the orientation turns the picture a quarter: its stored width is its height as shown.
constexpr bool turnsAQuarter(int orientation)
{
    return orientation >= 5 && orientation <= 8;
}

/// The orientation (1 to 8) that an EXIF block records in its first directory; 1 without one. The block
/// is its TIFF structure, with or without the "Exif" header before it.
int orientation(QByteArrayView exif);
/// Where an EXIF block (its TIFF structure) keeps its thumbnail: the offset and length that its second
/// directory gives. Both 0 when it holds none, or one that lies outside the block.
std::pair<qint64, qint64> thumbnailPlace(QByteArrayView exif);

/// The EXIF block (its TIFF structure) of a JPEG, from the APP1 segment among those before the picture
/// data; empty without one.
QByteArrayView inJpeg(QByteArrayView head);
/// A WebP file's EXIF chunk (its TIFF structure, or that with the "Exif" header before it); empty without
/// one. The device is left at the start.
QByteArray inWebp(QIODevice &device, qint64 fileSize);
/// A WebP file's orientation, from its EXIF chunk; 1 without one. The device is left at the start.
int webpOrientation(QIODevice &device, qint64 fileSize);

} // namespace Exif
