/*
 * Finds the EXIF block of a JPEG (its APP1 segment) or a WebP (its EXIF chunk), then reads the
 * orientation from the block's first directory and the thumbnail's offset and length from its
 * second. TiffView reads numbers in the block's own byte order and returns -1 for any read outside
 * the data, so callers test for negative values rather than guarding each read. The WebP readers
 * seek the device and always put it back at the start.
 */
#include "Exif.h"

#include <QTransform>

#include <algorithm>

namespace Exif {

namespace {

// A TIFF structure, as EXIF blocks are: numbers in its byte order, and its directories' entries. Every read
// stays within the data; what lies outside reads as -1.
class TiffView
{
public:
    explicit TiffView(QByteArrayView data)
        : m_data(data)
        , m_little(data.startsWith("II"))
    {
    }
    qint64 number(qint64 at, int bytes) const
    {
        // A block under 8 bytes cannot hold the byte-order mark and first-directory offset, so
        // every read from it fails.
        if (m_data.size() < 8 || at < 0 || at + bytes > m_data.size())
            return -1;
        quint32 value = 0;
        for (int i = 0; i < bytes; ++i)
            value = (value << 8) | uchar(m_data[at + (m_little ? bytes - 1 - i : i)]);
        return value;
    }
    qint64 firstDirectory() const { return number(4, 4); }
    qint64 nextDirectory(qint64 directory) const
    {
        const qint64 count = number(directory, 2);
        // Entries are 12 bytes after a 2-byte count, and the next directory's offset follows the
        // last one: with a count of 3 at 8, it is read at 8+2+36 = 46.
        return count < 0 ? -1 : number(directory + 2 + count * 12, 4);
    }
    /// The first number of the value of the directory's entry with the tag; -1 without one.
    qint64 value(qint64 directory, quint16 tag, int bytes) const
    {
        const qint64 count = number(directory, 2);
        // An unreadable count of -1 runs no iterations, so the result is -1.
        for (qint64 i = 0; i < count; ++i) {
            const qint64 entry = directory + 2 + i * 12;
            if (number(entry, 2) == tag)
                return number(entry + 8, bytes);
        }
        return -1;
    }

private:
    QByteArrayView m_data;
    bool m_little;
};

constexpr QByteArrayView Header("Exif\0\0", 6);

} // namespace

QImage oriented(QImage image, int orientation)
{
    switch (orientation) {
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
    default:
        return image;
    }
}

int orientation(QByteArrayView exif)
{
    if (exif.startsWith(Header))
        exif = exif.sliced(Header.size());
    const TiffView tiff(exif);
    const qint64 orientation = tiff.value(tiff.firstDirectory(), 0x0112, 2);
    // A missing tag (-1) or any value outside 1 to 8 becomes 1, which oriented() leaves as it is.
    return orientation >= 1 && orientation <= 8 ? int(orientation) : 1;
}

std::pair<qint64, qint64> thumbnailPlace(QByteArrayView exif)
{
    const TiffView tiff(exif);
    const qint64 second = tiff.nextDirectory(tiff.firstDirectory());
    // An offset of 0 ends the directory chain and -1 means unreadable; either way there is no
    // thumbnail.
    if (second <= 0)
        return {};
    const qint64 offset = tiff.value(second, 0x0201, 4);
    const qint64 length = tiff.value(second, 0x0202, 4);
    // Offsets count from the block's start, so with 8000 bytes, offset 5000 and length 4000 give
    // {0, 0}.
    if (offset <= 0 || length <= 0 || offset + length > exif.size())
        return {};
    return { offset, length };
}

QByteArrayView inJpeg(QByteArrayView head)
{
    qsizetype at = 2; // after the start-of-image marker
    while (at + 4 <= head.size() && uchar(head[at]) == 0xFF) {
        const uchar marker = uchar(head[at + 1]);
        // A segment's length is big-endian and counts its own two bytes but not the marker's,
        // hence the step of 2 + length.
        const qsizetype length = (uchar(head[at + 2]) << 8) | uchar(head[at + 3]);
        if (marker == 0xDA || length < 2)
            break;
        // A segment cut off by the end of head is passed over, not read.
        if (marker == 0xE1 && at + 2 + length <= head.size()) {
            const QByteArrayView payload = head.sliced(at + 4, length - 2);
            if (payload.startsWith(Header))
                return payload.sliced(Header.size());
        }
        at += 2 + length;
    }
    return {};
}

QByteArray inWebp(QIODevice &device, qint64 fileSize)
{
    // Qt's reader does not look at the EXIF chunk: the chunks' headers are walked here.
    QByteArray found;
    qint64 at = 12;
    while (at + 8 <= fileSize && device.seek(at)) {
        const QByteArray header = device.read(8);
        if (header.size() < 8)
            break;
        // RIFF chunk sizes are little-endian.
        const qint64 length = qint64(uchar(header[4])) | (qint64(uchar(header[5])) << 8)
            | (qint64(uchar(header[6])) << 16) | (qint64(uchar(header[7])) << 24);
        if (header.startsWith("EXIF")) {
            found = device.read(std::min<qint64>(length, 65536));
            break;
        }
        // Payloads are padded to an even size: a length of 5 puts the next header at at + 14.
        at += 8 + length + (length & 1);
    }
    device.seek(0);
    return found;
}

int webpOrientation(QIODevice &device, qint64 fileSize)
{
    return orientation(inWebp(device, fileSize));
}

} // namespace Exif
