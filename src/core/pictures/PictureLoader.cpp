#include "PictureLoader.h"

#include "Failure.h"
#include "FileNames.h"
#include "decoders/Decoders.h"
#include "platform/FileSystem.h"

#include <QBuffer>
#include <QByteArrayView>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>

namespace PictureLoader {

using namespace PictureFormats;

namespace {

// The texts the user reads, for translation.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(PictureLoader)
};

constexpr qint64 MemoryBudget = qint64(1) << 30;

void limitQtAllocations()
{
    // Qt's default limit (128 MB) turns down ordinary camera photos; ours is checked first, with a clearer
    // message, wherever the decoder can tell the size before decoding.
    static const bool configured = [] {
        QImageReader::setAllocationLimit(int(MemoryBudget / (1024 * 1024)) + 64);
        return true;
    }();
    Q_UNUSED(configured);
}

Failure tooLarge(QSize size)
{
    return Failure(
        Text::tr("This picture is %1 x %2 pixels, too large to show.").arg(size.width()).arg(size.height()));
}

Failure claimsMoreThanItHolds(QSize size)
{
    return Failure(Text::tr("This picture claims %1 x %2 pixels, more than its file can hold.")
                       .arg(size.width())
                       .arg(size.height()));
}

// Above this a file that takes far less room on its disk than its size is refused as mostly holes.
constexpr qint64 SparseThreshold = qint64(64) << 20;

// Above this a decode must also come from a file large enough for the size its header claims.
constexpr qint64 PlausibilityThreshold = qint64(64) << 20;

// How many pixels one byte of a file can hold at the very best compression its format allows, with room
// to spare (deflate, LZW and run lengths stay well below this; JPEG needs bits for every 8 x 8 block).
qint64 mostPixelsPerByte(const PictureFormat &format)
{
    return format.signature == Signature::None ? 4096 : 16384;
}

// True for a progressive JPEG: its decoder keeps every coefficient of the whole picture, whatever size it
// is decoded at. Reads the markers up to the frame header.
bool isProgressiveJpeg(QByteArrayView head)
{
    qsizetype at = 2; // after the start-of-image marker
    while (at + 4 <= head.size()) {
        // As libjpeg does, bytes that are not a marker where one should be are passed over: a segment
        // whose length is wrong does not hide the frame that the decoder will find after it.
        if (uchar(head[at]) != 0xFF || uchar(head[at + 1]) == 0x00) {
            ++at;
            continue;
        }
        const uchar marker = uchar(head[at + 1]);
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        const bool frame
            = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame)
            return marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
        // The markers that stand alone (TEM, the restarts) have no length after them.
        const bool alone = marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
        at += alone ? 2 : 2 + ((uchar(head[at + 2]) << 8) | uchar(head[at + 3]));
    }
    return false;
}

// A GIF's decoder paints every frame on a canvas of the file's logical screen size, whatever size the
// first frame has.
QSize gifScreenSize(QByteArrayView head)
{
    if (head.size() < 10)
        return {};
    return { uchar(head[6]) | (uchar(head[7]) << 8), uchar(head[8]) | (uchar(head[9]) << 8) };
}

// What a decode will allocate, roughly. A baseline JPEG is decoded scaled (down to an eighth), never
// whole; a progressive one keeps two bytes a coefficient for three components; the other formats are
// decoded whole at four bytes a pixel, then scaled.
qint64 decodeBytes(QSize stored, QSize wanted, const PictureFormat &format, bool progressive)
{
    const qint64 pixels = qint64(stored.width()) * stored.height();
    if (format.signature != Signature::None)
        return pixels * 4;
    const QSize eighth((stored.width() + 7) / 8, (stored.height() + 7) / 8);
    const QSize decoded = wanted.expandedTo(eighth);
    return qint64(decoded.width()) * decoded.height() * 4 + (progressive ? pixels * 6 : 0);
}

quint32 bigEndian32(const char *bytes)
{
    return (quint32(uchar(bytes[0])) << 24) | (quint32(uchar(bytes[1])) << 16)
        | (quint32(uchar(bytes[2])) << 8) | quint32(uchar(bytes[3]));
}

// Qt's icon reader takes each entry's length as it stands, header included: a length below the header's
// eight bytes wraps round to about 4 GB, which it then tries to read. True when every entry, and every
// entry a table of contents lists, is at least a header long and ends within the file.
bool appleIconEntriesFit(QIODevice &device, qint64 fileSize)
{
    constexpr qint64 HeaderSize = 8;
    const qint64 start = device.pos();
    const auto fits = [&] {
        for (qint64 at = HeaderSize; at + HeaderSize <= fileSize;) {
            char header[HeaderSize];
            if (!device.seek(at) || device.read(header, HeaderSize) != HeaderSize)
                return false;
            const qint64 length = bigEndian32(header + 4);
            if (length < HeaderSize || at + length > fileSize)
                return false;
            if (QByteArrayView(header, 4) == "TOC ") {
                // The table lists the entries after it: eight bytes each, type and length.
                const QByteArray table = device.read(length - HeaderSize);
                if (table.size() != length - HeaderSize)
                    return false;
                qint64 listed = at + length;
                for (qsizetype entry = 0; entry + HeaderSize <= table.size(); entry += HeaderSize) {
                    const qint64 listedLength = bigEndian32(table.constData() + entry + 4);
                    if (listedLength < HeaderSize || listed + listedLength > fileSize)
                        return false;
                    listed += listedLength;
                }
            }
            at += length;
        }
        return true;
    }();
    return device.seek(start) && fits;
}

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
        return count < 0 ? -1 : number(directory + 2 + count * 12, 4);
    }
    /// The first number of the value of the directory's entry with the tag; -1 without one.
    qint64 value(qint64 directory, quint16 tag, int bytes) const
    {
        const qint64 count = number(directory, 2);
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

// The orientation (1 to 8) that a TIFF-structured EXIF block records in its first directory; 1 without one.
int exifOrientation(QByteArrayView exif)
{
    if (exif.startsWith(QByteArrayView("Exif\0\0", 6)))
        exif = exif.sliced(6);
    const TiffView tiff(exif);
    const qint64 orientation = tiff.value(tiff.firstDirectory(), 0x0112, 2);
    return orientation >= 1 && orientation <= 8 ? int(orientation) : 1;
}

// Where a JPEG's EXIF block keeps its thumbnail: the offset and length that its second directory gives,
// within the TIFF structure. Empty when it has none.
std::pair<qint64, qint64> exifThumbnailPlace(QByteArrayView exif)
{
    const TiffView tiff(exif);
    const qint64 second = tiff.nextDirectory(tiff.firstDirectory());
    if (second <= 0)
        return {};
    const qint64 offset = tiff.value(second, 0x0201, 4);
    const qint64 length = tiff.value(second, 0x0202, 4);
    if (offset <= 0 || length <= 0 || offset + length > exif.size())
        return {};
    return { offset, length };
}

// The EXIF block of a JPEG, from the APP1 segment among those before the picture data; empty without one.
QByteArrayView jpegExif(QByteArrayView head)
{
    qsizetype at = 2;
    while (at + 4 <= head.size() && uchar(head[at]) == 0xFF) {
        const uchar marker = uchar(head[at + 1]);
        const qsizetype length = (uchar(head[at + 2]) << 8) | uchar(head[at + 3]);
        if (marker == 0xDA || length < 2)
            break;
        if (marker == 0xE1 && at + 2 + length <= head.size()) {
            const QByteArrayView payload = head.sliced(at + 4, length - 2);
            if (payload.startsWith(QByteArrayView("Exif\0\0", 6)))
                return payload.sliced(6);
        }
        at += 2 + length;
    }
    return {};
}

// A WebP file's orientation, from its EXIF chunk if it has one (Qt's reader does not look at it). Walks the
// chunks' headers; the device is left at the start.
int webpOrientation(QIODevice &device, qint64 fileSize)
{
    int orientation = 1;
    qint64 at = 12;
    while (at + 8 <= fileSize && device.seek(at)) {
        const QByteArray header = device.read(8);
        if (header.size() < 8)
            break;
        const qint64 length = qint64(uchar(header[4])) | (qint64(uchar(header[5])) << 8)
            | (qint64(uchar(header[6])) << 16) | (qint64(uchar(header[7])) << 24);
        if (header.startsWith("EXIF")) {
            orientation = exifOrientation(device.read(std::min<qint64>(length, 65536)));
            break;
        }
        at += 8 + length + (length & 1);
    }
    device.seek(0);
    return orientation;
}

Failure calledOff()
{
    return Failure(Text::tr("The picture is no longer wanted."));
}

// The file as a decoder reads it, which stops with a read error as soon as the decode is called off: a
// decoder busy with a large or endless file lets go at once when the user moves on.
class CancellableReader : public QIODevice
{
public:
    CancellableReader(QIODevice &source, const std::atomic<bool> *cancelled)
        : m_source(source)
        , m_cancelled(cancelled)
    {
        m_source.seek(0);
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_source.size(); }
    bool seek(qint64 position) override { return QIODevice::seek(position) && m_source.seek(position); }
    bool calledOff() const { return m_cancelled && m_cancelled->load(); }

protected:
    qint64 readData(char *data, qint64 most) override
    {
        // All that is asked for, as a file gives it, in steps: a call-off is seen between them.
        qint64 done = 0;
        while (done < most) {
            if (calledOff()) {
                setErrorString(QStringLiteral("cancelled"));
                return -1;
            }
            const qint64 step = m_source.read(data + done, std::min<qint64>(most - done, qint64(1) << 20));
            if (step <= 0)
                return done > 0 ? done : step;
            done += step;
        }
        return done;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QIODevice &m_source;
    const std::atomic<bool> *m_cancelled;
};

} // namespace

PictureFile::PictureFile(const QByteArray &path)
    : m_file(path)
{
    // The file is opened before its extension is looked at, so a vanished file is reported as such.
    if (!m_file.isOpen()
        || !m_device.open(m_file.handle(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        throw Failure(Text::tr("Unable to open file \"%1\"").arg(FileNames::forDisplay(path)));
    m_format = formatForExtension(FileNames::pictureExtensionOf(path));
    if (!m_format)
        throw Failure(Text::tr("Unknown picture extension"));
}

PictureFile::~PictureFile() = default;

Picture PictureFile::decode(const PreviewFit::DecodeTarget &target, const std::atomic<bool> *cancelled)
{
    if (identity().size == 0)
        return { {}, {}, identity() };
    if (!signatureMatches(m_format->signature, m_device.peek(16)))
        throw Failure(Text::tr("Wrong image format"));
    // A large file that is mostly holes reads as gigabytes of zeros: no camera writes one, and a decoder
    // would spend minutes on it.
    if (identity().size > SparseThreshold && m_file.allocatedBytes() < identity().size / 8)
        throw Failure(Text::tr("This file is mostly empty space, so it holds no picture."));

    if (m_format->engine != Engine::Qt)
        return decodeWithLibrary(target, cancelled);

    // Read before the decoder takes the header from the file.
    const QByteArray head = m_device.peek(65536);
    const bool progressive = m_format->signature == Signature::None && isProgressiveJpeg(head);
    const QSize canvas = m_format->signature == Signature::Gif ? gifScreenSize(head) : QSize();
    if (m_format->signature == Signature::AppleIcon && !appleIconEntriesFit(m_device, identity().size))
        throw Failure(Text::tr("This icon lists parts that its file does not hold."));

    limitQtAllocations();
    const int webpTurn
        = m_format->signature == Signature::Webp ? webpOrientation(m_device, identity().size) : 1;
    CancellableReader device(m_device, cancelled);
    QImageReader reader(&device, m_format->qtFormat);
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    // Photos from phones record their orientation instead of turning the pixels; show them upright.
    reader.setAutoTransform(true);

    // The size is read from the header, so that the picture can be decoded at the size it is drawn. A
    // header that claims an empty picture says nothing useful: the decoded picture is taken as it comes.
    const QSize stored = reader.size();
    const bool turned = (reader.transformation() & QImageIOHandler::TransformationRotate90) || webpTurn >= 5;
    QSize wanted;
    if (!stored.isEmpty()) {
        const QSize upright = turned ? stored.transposed() : stored;
        wanted = PreviewFit::decodeSize(upright, target);
        const QSize allocated = stored.expandedTo(canvas);
        const qint64 bytes
            = decodeBytes(allocated, turned ? wanted.transposed() : wanted, *m_format, progressive);
        if (bytes > MemoryBudget)
            throw tooLarge(turned ? allocated.transposed() : allocated);
        // A tiny file whose header claims a huge size would only make its decoder allocate and fill memory.
        const qint64 pixels = qint64(allocated.width()) * allocated.height();
        if (bytes > PlausibilityThreshold && identity().size * mostPixelsPerByte(*m_format) < pixels) {
            if (m_format->signature == Signature::None)
                throw Failure(Text::tr("JPEG error"));
            throw claimsMoreThanItHolds(turned ? allocated.transposed() : allocated);
        }
        if (wanted != upright)
            reader.setScaledSize(turned ? wanted.transposed() : wanted);
    }
    QImage image;
    if (!reader.read(&image)) {
        if (device.calledOff())
            throw calledOff();
        if (m_format->signature == Signature::None)
            throw Failure(Text::tr("JPEG error"));
        throw Failure(reader.errorString());
    }
    image = Decoders::oriented(image, webpTurn);
    const QSize own = !stored.isEmpty() ? (turned ? stored.transposed() : stored) : image.size();
    if (stored.isEmpty())
        wanted = PreviewFit::decodeSize(own, target);
    if (image.size() != wanted && !wanted.isEmpty())
        image = image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return { image, own, identity() };
}

Picture PictureFile::decodeWithLibrary(const PreviewFit::DecodeTarget &target,
                                       const std::atomic<bool> *cancelled)
{
    const qint64 size = identity().size;
    const Decoders::SizeCheck check = [this, size](QSize own) {
        const qint64 pixels = qint64(own.width()) * own.height();
        if (pixels * 4 > MemoryBudget)
            throw tooLarge(own);
        if (pixels * 4 > PlausibilityThreshold && size * mostPixelsPerByte(*m_format) < pixels)
            throw claimsMoreThanItHolds(own);
    };
    CancellableReader device(m_device, cancelled);
    if (m_format->engine != Engine::JpegXl) {
        // libheif and LibRaw read what they need of the file themselves: for a camera's preview, a small
        // part.
        const Decoders::Decoded decoded = m_format->engine == Engine::Heif
            ? Decoders::heif(device, target, check)
            : Decoders::cameraRaw(device, target, check);
        if (device.calledOff())
            throw calledOff();
        return { decoded.image, decoded.size, identity() };
    }
    // libjxl takes the whole file; a file larger than the memory a picture may take is no picture.
    if (size > MemoryBudget)
        throw Failure(Text::tr("This file is too large to show."));
    QByteArray content;
    content.reserve(size);
    while (content.size() < size) {
        const QByteArray step = device.read(std::min<qint64>(size - content.size(), qint64(4) << 20));
        if (device.calledOff())
            throw calledOff();
        if (step.isEmpty())
            throw Failure(Text::tr("Stream read error"));
        content += step;
    }
    const Decoders::Decoded decoded = Decoders::jpegXl(content, target, check);
    return { decoded.image, decoded.size, identity() };
}

std::optional<Picture> PictureFile::embeddedPreview()
{
    try {
        if (identity().size == 0 || !signatureMatches(m_format->signature, m_device.peek(16)))
            return std::nullopt;
        if (m_format->engine == Engine::Heif) {
            const std::optional<Decoders::Decoded> thumbnail = Decoders::heifThumbnail(m_device);
            m_device.seek(0);
            if (thumbnail)
                return Picture { thumbnail->image, thumbnail->size, identity() };
            return std::nullopt;
        }
        if (m_format->engine != Engine::Qt || m_format->signature != Signature::None)
            return std::nullopt;
        // A JPEG: the thumbnail that its EXIF block holds, turned as the photo is.
        const QByteArray head = m_device.peek(128 * 1024);
        const QByteArrayView exif = jpegExif(head);
        const auto [offset, length] = exifThumbnailPlace(exif);
        if (length <= 0)
            return std::nullopt;
        QByteArray bytes = exif.sliced(offset, length).toByteArray();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader thumbnailReader(&buffer, "jpeg");
        thumbnailReader.setAutoDetectImageFormat(false);
        QImage thumbnail;
        if (!thumbnailReader.read(&thumbnail))
            return std::nullopt;
        QImageReader photoReader(&m_device, "jpeg");
        photoReader.setAutoDetectImageFormat(false);
        const QSize stored = photoReader.size();
        m_device.seek(0);
        const int orientation = exifOrientation(exif);
        if (stored.isEmpty())
            return std::nullopt;
        return Picture { Decoders::oriented(thumbnail, orientation),
                         orientation >= 5 ? stored.transposed() : stored, identity() };
    } catch (const Failure &) {
        return std::nullopt;
    }
}

std::optional<Picture> embeddedPreview(const QByteArray &path)
{
    try {
        PictureFile file(path);
        std::optional<Picture> preview = file.embeddedPreview();
        // A "thumbnail" larger than the photo is a broken file's, not one to show.
        if (preview
            && (preview->image.width() > preview->size.width()
                || preview->image.height() > preview->size.height()))
            return std::nullopt;
        return preview;
    } catch (const Failure &) {
        return std::nullopt;
    }
}

Picture load(const QByteArray &path, const PreviewFit::DecodeTarget &target)
{
    PictureFile file(path);
    return file.decode(target);
}

} // namespace PictureLoader
