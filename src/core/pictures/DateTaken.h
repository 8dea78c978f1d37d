#pragma once

#include "PictureFormats.h"

#include <QByteArrayView>
#include <QDate>
#include <QIODevice>

#include <optional>

// The date a photo records as the day it was taken: EXIF's DateTimeOriginal, else DateTimeDigitized. Never
// the file's own times, which copying changes. Reads the headers and the metadata a format keeps, never
// the picture data. Runs on any thread.
namespace DateTaken {

/// The date in an EXIF block (its TIFF structure, with or without the "Exif" header before it); none
/// when it records none, or one that is no date (blank, all zeros, a month 13).
std::optional<QDate> inExif(QByteArrayView exif);

/// The date "YYYY:MM:DD HH:MM:SS" as EXIF writes it; none for anything that is no date.
std::optional<QDate> fromExifText(QByteArrayView text);

/// The date a picture file of one of Qt's formats records (JPEG, PNG, WebP, TIFF), read from the device
/// from its start; none without one.
std::optional<QDate> inFile(QIODevice &device, const PictureFormats::PictureFormat &format);

/// The date a JPEG XL file records in its Exif box; none without one.
std::optional<QDate> inJpegXl(QByteArrayView content);

} // namespace DateTaken
