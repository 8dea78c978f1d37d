#include "JpegPart.h"

#include "Failure.h"

#include <QCoreApplication>

#include <algorithm>
#include <csetjmp>
#include <cstdio> // jpeglib.h needs it first
#include <cstring>
#include <memory>
#include <vector>

#include <jpeglib.h>

namespace JpegPart {

namespace {

// The texts the user reads, for translation.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(PictureLoader)
};

// libjpeg reads the file from the device through this, in steps of the buffer's size.
struct Source
{
    jpeg_source_mgr manager;
    QIODevice *device;
    JOCTET buffer[64 * 1024];
};

void startSource(j_decompress_ptr) { }

boolean fillBuffer(j_decompress_ptr info)
{
    auto *source = reinterpret_cast<Source *>(info->src);
    qint64 got = source->device->read(reinterpret_cast<char *>(source->buffer), sizeof source->buffer);
    if (got <= 0) {
        // The file ends before the picture does, or the decode was called off: the picture ends here, and
        // libjpeg greys the rows it did not reach, as it does for a file cut short.
        source->buffer[0] = 0xFF;
        source->buffer[1] = JPEG_EOI;
        got = 2;
    }
    source->manager.next_input_byte = source->buffer;
    source->manager.bytes_in_buffer = size_t(got);
    return TRUE;
}

void skipInput(j_decompress_ptr info, long count)
{
    jpeg_source_mgr &manager = *info->src;
    while (count > long(manager.bytes_in_buffer)) {
        count -= long(manager.bytes_in_buffer);
        fillBuffer(info);
    }
    manager.next_input_byte += count;
    manager.bytes_in_buffer -= size_t(count);
}

void endSource(j_decompress_ptr) { }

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

// All that a read keeps, outside the frame that an error jumps back into.
struct Read
{
    jpeg_decompress_struct info;
    Errors errors;
    std::unique_ptr<Source> source = std::make_unique<Source>();
    std::vector<JSAMPLE> row;
    QImage image;
    bool cmyk = false;
};

// True when the part is read whole into the image; false after an error, a call-off or for CMYK colours.
bool readPart(Read &read, QRect part, int reduction, const CancellableReader &device)
{
    jpeg_decompress_struct &info = read.info;
    if (setjmp(read.errors.jump))
        return false;
    jpeg_read_header(&info, TRUE);
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) {
        read.cmyk = true;
        return false;
    }
    // As Qt's reader decodes a JPEG: accurate blocks, smooth chroma, the same pixels.
    info.out_color_space = JCS_EXT_BGRX;
    info.scale_num = 1;
    info.scale_denom = unsigned(reduction);
    jpeg_start_decompress(&info);

    const JDIMENSION left = JDIMENSION(part.x() / reduction);
    const int width = part.width() / reduction;
    const int top = part.y() / reduction;
    const int height = part.height() / reduction;
    // libjpeg widens the columns to its blocks. A block more on each side keeps the colours at the part's
    // edges smoothed from their neighbours, as in the whole picture.
    const JDIMENSION neighbours = std::min<JDIMENSION>(left, 16);
    JDIMENSION blocksLeft = left - neighbours;
    JDIMENSION blocksWidth
        = std::min<JDIMENSION>(info.output_width - blocksLeft, JDIMENSION(width) + neighbours + 16);
    jpeg_crop_scanline(&info, &blocksLeft, &blocksWidth);
    read.image = QImage(width, height, QImage::Format_RGB32);
    if (read.image.isNull())
        return false;
    read.row.resize(size_t(blocksWidth) * 4);
    if (top > 0 && jpeg_skip_scanlines(&info, JDIMENSION(top)) != JDIMENSION(top))
        return false;
    const size_t skipped = size_t(left - blocksLeft) * 4;
    for (int y = 0; y < height; ++y) {
        if (device.calledOff())
            return false;
        JSAMPROW row = read.row.data();
        if (jpeg_read_scanlines(&info, &row, 1) != 1)
            return false;
        std::memcpy(read.image.scanLine(y), read.row.data() + skipped, size_t(width) * 4);
    }
    // The rows below the part are left unread.
    jpeg_abort_decompress(&info);
    return true;
}

} // namespace

std::optional<QImage> read(CancellableReader &device, QRect part, int reduction)
{
    Read read;
    read.info.err = jpeg_std_error(&read.errors.manager);
    read.errors.manager.error_exit = leave;
    read.errors.manager.output_message = stayQuiet;
    jpeg_create_decompress(&read.info);
    read.source->manager
        = { nullptr, 0, startSource, fillBuffer, skipInput, jpeg_resync_to_restart, endSource };
    read.source->device = &device;
    read.info.src = &read.source->manager;
    const bool done = readPart(read, part, reduction, device);
    jpeg_destroy_decompress(&read.info);
    if (read.cmyk)
        return std::nullopt;
    device.throwIfCalledOff();
    if (!done)
        throw Failure(Text::tr("JPEG error"));
    return read.image;
}

} // namespace JpegPart
