#include "DecoderModule.h"

#include "Exif.h"
#include "Failure.h"

#include <QDateTime>

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>

#include <libraw/libraw.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace Decoders {

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(PictureLoader)
};

Failure unreadable(int code)
{
    // LibRaw's English words are kept for the details.
    return Failure(Text::tr("This camera RAW file cannot be read."),
                   QString::fromUtf8(libraw_strerror(code)));
}

// The file as LibRaw reads it: through the device, so that only what it needs is read, and a decode
// called off stops reading.
class DeviceStream : public LibRaw_abstract_datastream
{
public:
    explicit DeviceStream(QIODevice &device)
        : m_device(device)
    {
    }
    int valid() override { return m_device.isOpen() ? 1 : 0; }
    int read(void *data, size_t size, size_t count) override
    {
        if (size == 0)
            return 0;
        const qint64 got = m_device.read(static_cast<char *>(data), qint64(size * count));
        return got <= 0 ? 0 : int(got / qint64(size));
    }
    int seek(INT64 offset, int whence) override
    {
        const qint64 base = whence == SEEK_CUR ? m_device.pos() : whence == SEEK_END ? m_device.size() : 0;
        const qint64 position = base + offset;
        return position >= 0 && m_device.seek(position) ? 0 : -1;
    }
    INT64 tell() override { return m_device.pos(); }
    INT64 size() override { return m_device.size(); }
    int get_char() override
    {
        char byte = 0;
        return m_device.getChar(&byte) ? uchar(byte) : -1;
    }
    char *gets(char *line, int size) override { return m_device.readLine(line, size) > 0 ? line : nullptr; }
    int scanf_one(const char *format, void *value) override
    {
        // One word, as fscanf would take it.
        char word[32] = {};
        int length = 0;
        int byte = get_char();
        while (byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r')
            byte = get_char();
        while (byte > 0 && byte != ' ' && byte != '\t' && byte != '\n' && byte != '\r'
               && length < int(sizeof word) - 1) {
            word[length++] = char(byte);
            byte = get_char();
        }
        return length == 0 ? -1 : std::sscanf(word, format, value);
    }
    int eof() override { return m_device.atEnd() ? 1 : 0; }
    void *make_jas_stream() override { return nullptr; }

private:
    QIODevice &m_device;
};

// LibRaw keeps the file's orientation as its flip, three bits: 4 swaps the axes, 2 mirrors top and bottom,
// 1 left and right. The EXIF orientation that turns a picture the same way, so that one table turns all.
int orientationOf(int flip)
{
    constexpr int Orientations[] = { 1, 2, 4, 3, 5, 8, 6, 7 }; // by flip
    return flip >= 0 && flip < 8 ? Orientations[flip] : 1;
}

// The camera's own JPEG preview, upright, when it is at least as large as the picture is drawn.
std::optional<QImage> embeddedPreview(LibRaw &raw, QSize own, const PreviewFit::DecodeTarget &target)
{
    if (raw.unpack_thumb() != LIBRAW_SUCCESS)
        return std::nullopt;
    const libraw_thumbnail_t &thumbnail = raw.imgdata.thumbnail;
    if (thumbnail.tformat != LIBRAW_THUMBNAIL_JPEG || !thumbnail.thumb || thumbnail.tlength == 0)
        return std::nullopt;
    QByteArray bytes = QByteArray::fromRawData(thumbnail.thumb, qsizetype(thumbnail.tlength));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device, "jpeg");
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(false);
    QSize stored = reader.size();
    const int orientation = orientationOf(raw.imgdata.sizes.flip);
    const bool turned = Exif::turnsAQuarter(orientation);
    QSize upright = turned ? stored.transposed() : stored;
    const QSize wanted = PreviewFit::decodeSize(own, target);
    // Too small for the drawn size, or larger than the picture it previews (a broken file): not used.
    if (upright.isEmpty() || upright.width() < wanted.width() || upright.height() < wanted.height()
        || upright.width() > own.width() || upright.height() > own.height())
        return std::nullopt;
    // Decoded at the drawn size straight away, as a JPEG is (the preview keeps the photo's proportions).
    const QSize decodeAt = PreviewFit::decodeSize(upright, target);
    if (!decodeAt.isEmpty() && decodeAt != upright)
        reader.setScaledSize(turned ? decodeAt.transposed() : decodeAt);
    QImage image;
    if (!reader.read(&image))
        return std::nullopt;
    return Exif::oriented(image, orientation);
}

// What LibRaw holds at once to show the raw picture, from the sizes the file claims, before any is read: the
// raw data of the whole sensor (margins included) at two bytes a sample, four samples a pixel when the sensor
// has no colour filter; the picture at half size as four 16-bit samples a pixel; and that picture handed back
// at three bytes a pixel.
qint64 heldForRawPicture(const LibRaw &raw)
{
    const libraw_image_sizes_t &sizes = raw.imgdata.sizes;
    const qint64 sensor
        = qint64(sizes.raw_width) * sizes.raw_height * 2 * (raw.imgdata.idata.filters ? 1 : 4);
    const qint64 half = qint64((sizes.width + 1) / 2) * ((sizes.height + 1) / 2);
    return sensor + half * (8 + 3);
}

Decoded decodeCameraRaw(QIODevice &file, const PreviewFit::DecodeTarget &target, const SizeCheck &check)
{
    auto raw = std::make_unique<LibRaw>(LIBRAW_OPTIONS_NONE);
    // LibRaw's own bound on what it allocates for the raw data; ours is checked on the picture's size.
    raw->imgdata.params.max_raw_memory_mb = 600; // a 150 MP sensor at 16 bits a sample
    raw->imgdata.params.half_size = 1;
    raw->imgdata.params.output_bps = 8;
    raw->imgdata.params.use_camera_wb = 1;
    DeviceStream stream(file);
    const int opened = raw->open_datastream(&stream);
    if (opened != LIBRAW_SUCCESS)
        throw unreadable(opened);
    const libraw_image_sizes_t &sizes = raw->imgdata.sizes;
    QSize own(sizes.width, sizes.height);
    if (own.isEmpty())
        throw unreadable(LIBRAW_FILE_UNSUPPORTED);
    if (Exif::turnsAQuarter(orientationOf(sizes.flip)))
        own.transpose();
    check(own, std::max(pictureBytes(own), heldForRawPicture(*raw)));

    // LibRaw reads the camera's own record of the moment, as local time.
    std::optional<QDate> taken;
    if (raw->imgdata.other.timestamp > 0)
        taken = QDateTime::fromSecsSinceEpoch(qint64(raw->imgdata.other.timestamp)).date();
    if (std::optional<QImage> preview = embeddedPreview(*raw, own, target))
        return { *preview, own, taken };

    int code = raw->unpack();
    if (code == LIBRAW_SUCCESS)
        code = raw->dcraw_process();
    if (code != LIBRAW_SUCCESS)
        throw unreadable(code);
    int error = LIBRAW_SUCCESS;
    std::unique_ptr<libraw_processed_image_t, void (*)(libraw_processed_image_t *)> processed(
        raw->dcraw_make_mem_image(&error), LibRaw::dcraw_clear_mem);
    if (!processed || processed->type != LIBRAW_IMAGE_BITMAP || processed->colors != 3
        || processed->bits != 8)
        throw unreadable(error != LIBRAW_SUCCESS ? error : LIBRAW_UNSPECIFIED_ERROR);
    // The processed picture is already upright: LibRaw turns it as the camera recorded.
    const QImage view(processed->data, processed->width, processed->height, processed->width * 3,
                      QImage::Format_RGB888);
    QImage upright = scaledFor(view, own, target);
    if (upright.constBits() == view.constBits())
        upright = view.copy();
    return { upright, own, taken };
}

} // namespace

} // namespace Decoders

OLVO_DECODER_MODULE(.cameraRaw = &Decoders::decodeCameraRaw)
