#include "JpegPart.h"

#include "Failure.h"

#include <QCoreApplication>

#include <algorithm>
#include <csetjmp>
#include <cstdio> // jpeglib.h needs it first
#include <cstring>
#include <new>
#include <thread>
#include <vector>

#include <jpeglib.h>

namespace JpegPart {

namespace {

// The texts the user reads, for translation.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(PictureLoader)
};

struct Errors
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void leave(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<Errors *>(info->err)->jump, 1);
}

// Warnings (a file cut short, a damaged block) leave a picture with grey or smeared parts, shown as Qt's
// reader shows them; nothing is printed.
void stayQuiet(j_common_ptr) { }

enum class Outcome { Read, Failed, Cmyk };

// Rows of the part, from the first to before the last given (counted in the part, reduced), written into
// the image's rows of the same numbers. Each band has a decoder of its own: the rows above it are skipped
// through, which still reads their codes, and those below it are never read.
class Band
{
public:
    Band(const QByteArray &content, QRect part, int reduction, const CancellableReader &device)
        : m_content(content)
        , m_part(part)
        , m_reduction(reduction)
        , m_device(device)
    {
        m_info.err = jpeg_std_error(&m_errors.manager);
        m_errors.manager.error_exit = leave;
        m_errors.manager.output_message = stayQuiet;
        jpeg_create_decompress(&m_info);
    }
    ~Band() { jpeg_destroy_decompress(&m_info); }
    Band(const Band &) = delete;
    Band &operator=(const Band &) = delete;

    /// The size of the whole picture read at the reduction; empty when its header cannot be read.
    QSize start();
    void read(uchar *image, qsizetype bytesPerLine, int first, int end);
    Outcome outcome() const { return m_outcome; }
    /// A progressive JPEG's decoder holds the coefficients of the whole picture: one at a time.
    bool progressive() const { return m_info.progressive_mode; }

private:
    bool readRows(uchar *image, qsizetype bytesPerLine, int first, int end);
    bool skipRows(int rows);

    const QByteArray &m_content;
    const QRect m_part;
    const int m_reduction;
    const CancellableReader &m_device;
    jpeg_decompress_struct m_info;
    Errors m_errors;
    std::vector<JSAMPLE> m_row;
    Outcome m_outcome = Outcome::Failed;
};

QSize Band::start()
{
    if (setjmp(m_errors.jump))
        return {};
    jpeg_mem_src(&m_info, reinterpret_cast<const unsigned char *>(m_content.constData()),
                 static_cast<unsigned long>(m_content.size()));
    jpeg_read_header(&m_info, TRUE);
    if (m_info.jpeg_color_space == JCS_CMYK || m_info.jpeg_color_space == JCS_YCCK) {
        m_outcome = Outcome::Cmyk;
        return {};
    }
    // As Qt's reader decodes a JPEG: accurate blocks, smooth chroma, the same pixels.
    m_info.out_color_space = JCS_EXT_BGRX;
    m_info.scale_num = 1;
    m_info.scale_denom = unsigned(m_reduction);
    jpeg_calc_output_dimensions(&m_info);
    return QSize(int(m_info.output_width), int(m_info.output_height));
}

void Band::read(uchar *image, qsizetype bytesPerLine, int first, int end)
{
    m_outcome = readRows(image, bytesPerLine, first, end) ? Outcome::Read : Outcome::Failed;
}

bool Band::readRows(uchar *image, qsizetype bytesPerLine, int first, int end)
{
    if (setjmp(m_errors.jump))
        return false;
    jpeg_start_decompress(&m_info);
    const JDIMENSION left = JDIMENSION(m_part.x() / m_reduction);
    const int width = m_part.width() / m_reduction;
    const int top = m_part.y() / m_reduction + first;
    // libjpeg widens the columns to its blocks. A block more on each side keeps the colours at the part's
    // edges smoothed from their neighbours, as in the whole picture.
    const JDIMENSION neighbours = std::min<JDIMENSION>(left, 16);
    JDIMENSION blocksLeft = left - neighbours;
    JDIMENSION blocksWidth
        = std::min<JDIMENSION>(m_info.output_width - blocksLeft, JDIMENSION(width) + neighbours + 16);
    jpeg_crop_scanline(&m_info, &blocksLeft, &blocksWidth);
    m_row.resize(size_t(blocksWidth) * 4);
    if (!skipRows(top))
        return false;
    const size_t skipped = size_t(left - blocksLeft) * 4;
    for (int y = first; y < end; ++y) {
        if (m_device.calledOff())
            return false;
        JSAMPROW row = m_row.data();
        if (jpeg_read_scanlines(&m_info, &row, 1) != 1)
            return false;
        std::memcpy(image + y * bytesPerLine, m_row.data() + skipped, size_t(width) * 4);
    }
    // The rows below the band are left unread.
    jpeg_abort_decompress(&m_info);
    return true;
}

bool Band::skipRows(int rows)
{
    // Skipping still reads every code above the part, often most of the picture: a band called off meanwhile
    // stops within sixteen of libjpeg's rows of blocks rather than after all of them. Sixteen at a time, not
    // one: each skip turns the last row of blocks before where it stops into pixels, which the smoothing of
    // the colours needs.
    const int blockRows = std::max(1, m_info.max_v_samp_factor * m_info.min_DCT_scaled_size);
    const int stride = 16 * blockRows;
    for (int skipped = 0; skipped < rows;) {
        if (m_device.calledOff())
            return false;
        const int count = std::min(stride, rows - skipped);
        if (jpeg_skip_scanlines(&m_info, JDIMENSION(count)) != JDIMENSION(count))
            return false;
        skipped += count;
    }
    return true;
}

// The share of the part's rows that the first of two bands takes, so that both end together: the second
// reads the codes of the first's rows too, and only the turning of codes into pixels is shared. That work
// weighs less against reading the codes the more libjpeg reduces as it reads (measured on camera photos).
double firstBandShare(int reduction)
{
    switch (reduction) {
    case 1:
        return 0.62;
    case 2:
        return 0.7;
    case 4:
        return 0.8;
    default:
        return 1; // an eighth is little more than reading the codes: a second band would gain nothing
    }
}

// Fewer rows than this are read by one band: a thread of its own would cost more than it saves.
constexpr int LeastRowsForTwoBands = 256;

} // namespace

std::optional<QImage> read(const QByteArray &content, const CancellableReader &device, QRect part,
                           int reduction)
{
    // Held whole, so that two decoders can read it at once.
    Band first(content, part, reduction, device);
    const QSize whole = first.start();
    if (first.outcome() == Outcome::Cmyk)
        return std::nullopt;
    const QRect inPicture(part.topLeft() / reduction, part.size() / reduction);
    if (whole.isEmpty() || !QRect(QPoint(0, 0), whole).contains(inPicture))
        throw Failure(Text::tr("JPEG error"));
    QImage image(inPicture.size(), QImage::Format_RGB32);
    if (image.isNull())
        throw std::bad_alloc();
    uchar *const pixels = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();

    const int height = inPicture.height();
    // The second band reads the codes of every row above it again: below a long stretch of rows skipped,
    // that costs more than the turning into pixels it takes over.
    const int firstRows = height < LeastRowsForTwoBands || first.progressive() || inPicture.y() > height
        ? height
        : int(height * firstBandShare(reduction));
    Band second(content, part, reduction, device);
    std::thread secondThread;
    if (firstRows < height && !second.start().isEmpty())
        secondThread = std::thread([&] { second.read(pixels, bytesPerLine, firstRows, height); });
    first.read(pixels, bytesPerLine, 0, firstRows);
    if (secondThread.joinable())
        secondThread.join();
    device.throwIfCalledOff();
    if (first.outcome() != Outcome::Read || (firstRows < height && second.outcome() != Outcome::Read))
        throw Failure(Text::tr("JPEG error"));
    return image;
}

} // namespace JpegPart
