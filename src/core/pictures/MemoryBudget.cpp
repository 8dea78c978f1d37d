#include "MemoryBudget.h"

#include "Failure.h"

#include <QCoreApplication>
#include <QImageReader>

#include <algorithm>

using namespace PictureFormats;

namespace {

// The texts the user reads, for translation.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(PictureLoader)
};

// Above this a file that takes far less room on its disk than its size is refused as mostly holes.
constexpr qint64 SparseThreshold = qint64(64) << 20;

// Above this a decode must also come from a file large enough for the size its header claims.
constexpr qint64 PlausibilityThreshold = qint64(64) << 20;

// Qt's JPEG plugin, the one format without a signature that Qt reads: its decoder scales while it reads.
bool decodedByQtAsJpeg(const PictureFormat &format)
{
    return format.engine == Engine::Qt && format.signature == Signature::None;
}

// How many pixels one byte of a file can hold at the very best compression its format allows, with room
// to spare (deflate, LZW and run lengths stay well below this; JPEG needs bits for every 8 x 8 block).
qint64 mostPixelsPerByte(const PictureFormat &format)
{
    return format.signature == Signature::None ? 4096 : 16384;
}

// What a decode will allocate, roughly. A baseline JPEG is decoded scaled (down to an eighth), never
// whole; a progressive one keeps two bytes a coefficient for three components; the other formats are
// decoded whole at four bytes a pixel, then scaled.
qint64 decodeBytes(QSize size, QSize wanted, const PictureFormat &format, bool progressive)
{
    const qint64 pixels = qint64(size.width()) * size.height();
    if (!decodedByQtAsJpeg(format))
        return pixels * 4;
    const QSize eighth((size.width() + 7) / 8, (size.height() + 7) / 8);
    const QSize decoded = wanted.expandedTo(eighth);
    return qint64(decoded.width()) * decoded.height() * 4 + (progressive ? pixels * 6 : 0);
}

} // namespace

MemoryBudget::MemoryBudget(const PictureFormat &format, qint64 fileSize)
    : m_format(format)
    , m_fileSize(fileSize)
{
}

void MemoryBudget::checkNotMostlyHoles(qint64 allocatedBytes) const
{
    // A large file that is mostly holes reads as gigabytes of zeros: no camera writes one, and a decoder
    // would spend minutes on it.
    if (m_fileSize > SparseThreshold && allocatedBytes < m_fileSize / 8)
        throw Failure(Text::tr("This file is mostly empty space, so it holds no picture."));
}

void MemoryBudget::checkWholeFileFits() const
{
    // A file larger than the memory a picture may take is no picture.
    if (m_fileSize > Bytes)
        throw Failure(Text::tr("This file is too large to show."));
}

void MemoryBudget::checkPicture(QSize size, QSize wanted, bool progressive) const
{
    checkDecode(size, decodeBytes(size, wanted, m_format, progressive));
}

void MemoryBudget::checkDecode(QSize size, qint64 bytes) const
{
    if (bytes > Bytes)
        throw Failure(Text::tr("This picture is %1 x %2 pixels, too large to show.")
                          .arg(size.width())
                          .arg(size.height()));
    // A tiny file whose header claims a huge size would only make its decoder allocate and fill memory: the
    // picture's pixels count, or what the decode holds at four bytes a pixel when that is more.
    const qint64 pixels = std::max(qint64(size.width()) * size.height(), bytes / 4);
    if (bytes > PlausibilityThreshold && m_fileSize * mostPixelsPerByte(m_format) < pixels) {
        // Qt's JPEG decoder says no more than this of any broken file.
        if (decodedByQtAsJpeg(m_format))
            throw Failure(Text::tr("JPEG error"));
        throw Failure(Text::tr("This picture claims %1 x %2 pixels, more than its file can hold.")
                          .arg(size.width())
                          .arg(size.height()));
    }
}

void MemoryBudget::limitQtAllocations()
{
    // Qt's default limit (128 MB) turns down ordinary camera photos; ours is checked first, with a clearer
    // message, wherever the decoder can tell the size before decoding.
    static const bool configured = [] {
        QImageReader::setAllocationLimit(int(Bytes / (1024 * 1024)) + 64);
        return true;
    }();
    Q_UNUSED(configured);
}
