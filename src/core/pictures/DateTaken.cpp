#include "DateTaken.h"

#include "Exif.h"

#include <QtEndian>

#include <functional>

namespace DateTaken {

using namespace PictureFormats;

namespace {

constexpr quint16 ExifDirectoryTag = 0x8769;
constexpr quint16 DateTimeOriginalTag = 0x9003;
constexpr quint16 DateTimeDigitizedTag = 0x9004;
constexpr quint16 AsciiType = 2;

// The bytes at an offset of a TIFF structure; fewer (or none) where it ends.
using ReadAt = std::function<QByteArray(qint64 offset, qint64 length)>;

// A TIFF structure read piece by piece, as a file or a block in memory gives it: a TIFF file keeps its
// directories anywhere, often after megabytes of picture data, which is never read.
class TiffDirectories
{
public:
    explicit TiffDirectories(ReadAt readAt)
        : m_readAt(std::move(readAt))
    {
        const QByteArray header = m_readAt(0, 8);
        m_valid = header.size() == 8 && (header.startsWith("II") || header.startsWith("MM"));
        m_little = header.startsWith("II");
        if (m_valid)
            m_first = number(header, 4, 4);
    }

    std::optional<QDate> dateTaken() const
    {
        if (!m_valid)
            return std::nullopt;
        const std::optional<qint64> exif = entryValue(m_first, ExifDirectoryTag);
        if (!exif)
            return std::nullopt;
        for (const quint16 tag : { DateTimeOriginalTag, DateTimeDigitizedTag }) {
            if (const std::optional<QDate> date = textOf(*exif, tag))
                return date;
        }
        return std::nullopt;
    }

private:
    qint64 number(const QByteArray &bytes, qsizetype at, int size) const
    {
        const auto *data = reinterpret_cast<const uchar *>(bytes.constData()) + at;
        if (size == 2)
            return m_little ? qFromLittleEndian<quint16>(data) : qFromBigEndian<quint16>(data);
        return m_little ? qFromLittleEndian<quint32>(data) : qFromBigEndian<quint32>(data);
    }

    // The entry of the directory with the tag: its type, count and the four bytes of its value.
    std::optional<QByteArray> entry(qint64 directory, quint16 tag) const
    {
        const QByteArray countBytes = m_readAt(directory, 2);
        if (directory <= 0 || countBytes.size() != 2)
            return std::nullopt;
        const qint64 count = number(countBytes, 0, 2);
        const QByteArray entries = m_readAt(directory + 2, count * 12);
        for (qsizetype at = 0; at + 12 <= entries.size(); at += 12) {
            if (number(entries, at, 2) == tag)
                return entries.mid(at, 12);
        }
        return std::nullopt;
    }

    std::optional<qint64> entryValue(qint64 directory, quint16 tag) const
    {
        const std::optional<QByteArray> found = entry(directory, tag);
        if (!found)
            return std::nullopt;
        return number(*found, 8, 4);
    }

    std::optional<QDate> textOf(qint64 directory, quint16 tag) const
    {
        const std::optional<QByteArray> found = entry(directory, tag);
        if (!found || number(*found, 2, 2) != AsciiType)
            return std::nullopt;
        // Up to four bytes stand in the entry itself; more, at the offset it gives.
        const qint64 count = std::min<qint64>(number(*found, 4, 4), 64);
        const QByteArray text = count <= 4 ? found->mid(8, count) : m_readAt(number(*found, 8, 4), count);
        return fromExifText(text);
    }

    ReadAt m_readAt;
    bool m_valid = false;
    bool m_little = false;
    qint64 m_first = 0;
};

std::optional<QDate> inTiffFile(QIODevice &device)
{
    return TiffDirectories([&](qint64 offset, qint64 length) {
               if (offset < 0 || length <= 0 || !device.seek(offset))
                   return QByteArray();
               return device.read(length);
           })
        .dateTaken();
}

quint32 bigEndian32(const QByteArray &bytes, qsizetype at)
{
    return qFromBigEndian<quint32>(reinterpret_cast<const uchar *>(bytes.constData()) + at);
}

// How many chunks or boxes a walk looks at before it gives up: a hostile file of endless tiny ones.
constexpr int MostChunks = 100000;

// A PNG's eXIf chunk, wherever it stands among the chunks: the walk reads their headers only.
std::optional<QDate> inPng(QIODevice &device)
{
    qint64 at = 8;
    for (int chunk = 0; chunk < MostChunks && device.seek(at); ++chunk) {
        const QByteArray header = device.read(8);
        if (header.size() < 8)
            break;
        const qint64 length = bigEndian32(header, 0);
        const QByteArrayView type(header.constData() + 4, 4);
        if (type == "eXIf")
            return inExif(device.read(std::min<qint64>(length, 1 << 20)));
        if (type == "IEND")
            break;
        at += 12 + length;
    }
    return std::nullopt;
}

} // namespace

std::optional<QDate> fromExifText(QByteArrayView text)
{
    // "YYYY:MM:DD" first; the time after it is not needed. Blank, "0000:00:00" and dates that do not
    // exist are no date.
    if (const qsizetype end = text.indexOf('\0'); end >= 0)
        text = text.first(end);
    if (text.size() < 10 || text[4] != ':' || text[7] != ':')
        return std::nullopt;
    const auto field = [&](qsizetype at, qsizetype size) {
        int value = 0;
        for (qsizetype i = at; i < at + size; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const QDate date(field(0, 4), field(5, 2), field(8, 2));
    if (!date.isValid() || date.year() < 1)
        return std::nullopt;
    return date;
}

std::optional<QDate> inExif(QByteArrayView exif)
{
    if (exif.startsWith(QByteArrayView("Exif\0\0", 6)))
        exif = exif.sliced(6);
    return TiffDirectories([exif](qint64 offset, qint64 length) {
               if (offset < 0 || length <= 0 || offset >= exif.size())
                   return QByteArray();
               return exif.sliced(offset, std::min(length, exif.size() - offset)).toByteArray();
           })
        .dateTaken();
}

std::optional<QDate> inFile(QIODevice &device, const PictureFormat &format)
{
    if (!device.seek(0))
        return std::nullopt;
    switch (format.signature) {
    case Signature::None:
        // The APP1 segment comes first, and holds at most 64 KB.
        return inExif(Exif::inJpeg(device.read(128 * 1024)));
    case Signature::Png:
        return inPng(device);
    case Signature::Webp:
        return inExif(Exif::inWebp(device, device.size()));
    case Signature::Tiff:
        return inTiffFile(device);
    default:
        return std::nullopt;
    }
}

std::optional<QDate> inJpegXl(QByteArrayView content)
{
    // Only the container has boxes; a bare code stream holds no EXIF.
    qsizetype at = 0;
    for (int box = 0; box < MostChunks && at + 8 <= content.size(); ++box) {
        const QByteArray header = content.sliced(at, 8).toByteArray();
        qint64 length = bigEndian32(header, 0);
        qsizetype headerSize = 8;
        if (length == 1 && at + 16 <= content.size()) {
            length = qFromBigEndian<quint64>(reinterpret_cast<const uchar *>(content.data()) + at + 8);
            headerSize = 16;
        } else if (length == 0) {
            length = content.size() - at;
        }
        if (length < headerSize || length > content.size() - at)
            break;
        // The Exif box: four bytes giving where the TIFF structure starts, then the block.
        if (header.sliced(4, 4) == "Exif" && length >= headerSize + 4) {
            const QByteArrayView payload = content.sliced(at + headerSize, length - headerSize);
            const quint32 start = bigEndian32(payload.first(4).toByteArray(), 0);
            if (start <= payload.size() - 4)
                return inExif(payload.sliced(4 + start));
            return std::nullopt;
        }
        at += length;
    }
    return std::nullopt;
}

} // namespace DateTaken
