#pragma once

#include <QByteArray>
#include <QImage>

// Pictures in today's photo formats, made by the tests with the real encoders of each format.
namespace CameraFormats {

/// A HEIC (HEVC) or AVIF (AV1) picture of the image, stored as is, with an orientation (EXIF numbering,
/// 1 to 8) that the file records for showing it.
/// With a thumbnail side, the file also holds a thumbnail that fits in a square of that side; with an EXIF
/// block (its TIFF structure), the file holds it as its Exif metadata.
/// The quality is the encoder's, 0 to 100: phones write about 50.
QByteArray heif(const QImage &stored, bool av1, int orientation = 1, int thumbnailSide = 0,
                const QByteArray &exif = {}, int quality = 90);

/// A JPEG of the photo whose EXIF block records the orientation and holds the thumbnail (itself a JPEG).
QByteArray jpegWithThumbnail(const QImage &photo, const QImage &thumbnail, int orientation = 1);

/// A JPEG XL picture of the image, with the orientation the file records; with an EXIF block (its TIFF
/// structure), in the container with an Exif box.
QByteArray jpegXl(const QImage &stored, int orientation = 1, const QByteArray &exif = {});

/// A JPEG XL file whose canvas has the size given and holds the image as layers at its corner, each of the
/// image's size, one after another (the last one shown; the others, or in an animation the first one,
/// saved for later frames when told), and extra channels of the canvas's size beside the colours, each
/// a plane of its own. A camera writes none such: what a decoder allocates is the canvas's, not the file's.
QByteArray jpegXlLayers(QSize canvas, const QImage &layer, int layers = 1, int extraChannels = 0,
                        bool animation = false, bool saved = false);

/// A WebP picture of the image, with an EXIF chunk holding the orientation when it is not 1, or the EXIF
/// block (its TIFF structure) given.
QByteArray webp(const QImage &stored, int orientation = 1, const QByteArray &exif = {});

/// A small DNG: a raw picture of a Bayer sensor (16 bits, RGGB) whose upper half is bright and lower
/// half dark, with the orientation the file records, optionally the camera's JPEG preview of it, and
/// optionally the moment it was taken ("YYYY:MM:DD HH:MM:SS").
QByteArray dng(QSize stored, int orientation = 1, const QImage &preview = {}, const QByteArray &taken = {});

/// An EXIF block (its TIFF structure) whose EXIF directory records the text as DateTimeOriginal (its bytes
/// as given, a NUL after them unless told not), in either byte order.
QByteArray exifWithDate(const QByteArray &text, bool littleEndian = true, bool withNul = true);

/// An image whose upper half is red and lower half blue: which way it was turned shows.
QImage redOverBlue(QSize size);

} // namespace CameraFormats
