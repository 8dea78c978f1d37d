/*
 * Builds test files for camera formats in memory: HEIF or AVIF through libheif, JPEG with an EXIF
 * thumbnail, JPEG XL with an Exif box or several layers, WebP with an EXIF chunk, and small DNG
 * raws. It also builds a bare TIFF block holding a date, and a red-over-blue image. Shared helpers
 * pack images into 8-bit RGB, collect libheif's output, drain the JPEG XL encoder, and lay out
 * little-endian TIFF directories that must be appended in order. The heif, jpegXl and jpegXlLayers
 * builders return an empty QByteArray when an encoder call fails.
 */
#include "CameraFormats.h"

#include "Fixtures.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QtEndian>

#include <jxl/encode.h>
#include <libheif/heif.h>

#include <memory>

namespace CameraFormats {

namespace {

// Three bytes per pixel match the interleaved RGB plane and the three-channel JPEG XL format. Both
// of those copy width*3 bytes per row.
QImage rgb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_RGB888);
}

// The libheif writer callback: userdata is the QByteArray given to heif_context_write. Each piece
// is appended to it, and success is always reported.
heif_error appendTo(heif_context *, const void *data, size_t size, void *userdata)
{
    static_cast<QByteArray *>(userdata)->append(static_cast<const char *>(data), qsizetype(size));
    return { heif_error_Ok, heif_suberror_Unspecified, "" };
}

// A TIFF directory entry, little-endian.
struct Entry
{
    quint16 tag;
    quint16 type; // 1 byte, 2 ascii, 3 short, 4 long, 10 srational
    // The values' bytes, already in file order.
    QByteArray values;
    // The number of values, not bytes; for ASCII text it counts the bytes, including the closing
    // NUL.
    quint32 count;
};

// Type 3, two bytes per value: {2, 2} gives four bytes, which fit inside the entry.
Entry shorts(quint16 tag, std::initializer_list<quint16> values)
{
    QByteArray bytes;
    for (quint16 value : values)
        bytes += Fixtures::le16(value);
    return { tag, 3, bytes, quint32(values.size()) };
}
// Type 4, four bytes per value.
Entry longs(quint16 tag, std::initializer_list<quint32> values)
{
    QByteArray bytes;
    for (quint32 value : values)
        bytes += Fixtures::le32(value);
    return { tag, 4, bytes, quint32(values.size()) };
}

// Writes a directory at the end of the file, its larger values after it; returns its offset. Offsets of
// data that the directory points at must already be in the entries.
quint32 appendDirectory(QByteArray &file, std::vector<Entry> entries)
{
    // TIFF wants entries in ascending tag order. Sorting lets callers append lists, such as the
    // common entries, in any order.
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return a.tag < b.tag; });
    const quint32 at = quint32(file.size());
    // The first value stored out of line follows the count (2 bytes), 12 bytes per entry and the
    // next-directory offset (4). At file size 100 with 14 entries, that is 100 + 2 + 168 + 4 =
    // 274.
    quint32 extra = at + 2 + quint32(entries.size()) * 12 + 4;
    QByteArray directory = Fixtures::le16(quint16(entries.size()));
    QByteArray values;
    for (const Entry &entry : entries) {
        directory += Fixtures::le16(entry.tag) + Fixtures::le16(entry.type) + Fixtures::le32(entry.count);
        // Values of four bytes or fewer sit in the entry, padded with zeros. Longer values get an
        // offset and go after the directory.
        if (entry.values.size() <= 4) {
            directory += entry.values + QByteArray(4 - entry.values.size(), '\0');
        } else {
            directory += Fixtures::le32(extra + quint32(values.size()));
            values += entry.values;
            // Each out-of-line value starts on an even offset.
            if (values.size() % 2)
                values += '\0';
        }
    }
    // A zero next-directory offset means no directory is chained after this one.
    directory += Fixtures::le32(0);
    file += directory + values;
    return at;
}

// What the encoder writes once its input is closed.
QByteArray jpegXlOutput(JxlEncoder *encoder)
{
    // The buffer starts at 4096 bytes and doubles each time the encoder asks for more room.
    QByteArray file(4096, '\0');
    uint8_t *next = reinterpret_cast<uint8_t *>(file.data());
    size_t room = size_t(file.size());
    for (;;) {
        const JxlEncoderStatus status = JxlEncoderProcessOutput(encoder, &next, &room);
        if (status != JXL_ENC_NEED_MORE_OUTPUT) {
            if (status != JXL_ENC_SUCCESS)
                return {};
            break;
        }
        // Resizing may move the data, so next is rebuilt from the count of bytes written, and room
        // becomes what lies past it.
        const qsizetype written = next - reinterpret_cast<uint8_t *>(file.data());
        file.resize(file.size() * 2);
        next = reinterpret_cast<uint8_t *>(file.data()) + written;
        room = size_t(file.size() - written);
    }
    // Trimmed to the bytes the encoder actually wrote.
    file.resize(next - reinterpret_cast<uint8_t *>(file.data()));
    return file;
}

} // namespace

QByteArray exifWithDate(const QByteArray &text, bool littleEndian, bool withNul)
{
    const auto u16 = [&](quint16 value) {
        return Fixtures::stored(value, littleEndian);
    };
    const auto u32 = [&](quint32 value) {
        return Fixtures::stored(value, littleEndian);
    };
    // With withNul the closing NUL becomes part of the value and counts in its size.
    const QByteArray value = withNul ? text + '\0' : text;
    // The header, the first directory (one entry: where the EXIF directory is), the EXIF directory (one
    // entry: DateTimeOriginal, its text after the directory), then the text.
    QByteArray tiff = QByteArray(littleEndian ? "II*\0" : "MM\0*", 4) + u32(8);
    // The first directory, at 8, has one entry: tag 0x8769, type long, value 26. 26 is where the
    // EXIF directory starts: 8 + 2 + 12 + 4.
    tiff += u16(1) + u16(0x8769) + u16(4) + u32(1) + u32(26) + u32(0);
    // The EXIF directory, at 26, has one ASCII entry whose count is the text's length. Text that
    // does not fit inline goes at 26 + 2 + 12 + 4 = 44.
    tiff += u16(1) + u16(0x9003) + u16(2) + u32(quint32(value.size()));
    tiff += value.size() <= 4 ? value.leftJustified(4, '\0') : u32(44);
    tiff += u32(0);
    if (value.size() > 4)
        tiff += value;
    return tiff;
}

QImage redOverBlue(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    // The blue half gets the odd row: a height of 5 gives 2 red rows and 3 blue rows.
    painter.fillRect(0, 0, size.width(), size.height() / 2, Qt::red);
    painter.fillRect(0, size.height() / 2, size.width(), size.height() - size.height() / 2, Qt::blue);
    return image;
}

QByteArray heif(const QImage &stored, bool av1, int orientation, int thumbnailSide, const QByteArray &exif,
                int quality)
{
    const QImage source = rgb(stored);
    // The context, and the image below, are freed on every return.
    std::unique_ptr<heif_context, void (*)(heif_context *)> context(heif_context_alloc(), heif_context_free);
    heif_image *image = nullptr;
    heif_image_create(source.width(), source.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB,
                      &image);
    std::unique_ptr<heif_image, void (*)(const heif_image *)> owned(image, heif_image_release);
    heif_image_add_plane(image, heif_channel_interleaved, source.width(), source.height(), 8);
    int stride = 0;
    uint8_t *plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    // The stride may exceed width*3, so rows are copied one at a time.
    for (int y = 0; y < source.height(); ++y)
        std::memcpy(plane + y * stride, source.constScanLine(y), size_t(source.width()) * 3);

    heif_encoder *encoder = nullptr;
    // AV1 gives AVIF and HEVC gives HEIC. Without an encoder for the format, the result is empty.
    if (heif_context_get_encoder_for_format(context.get(), av1 ? heif_compression_AV1 : heif_compression_HEVC,
                                            &encoder)
            .code
        != heif_error_Ok)
        return {};
    heif_encoder_set_lossy_quality(encoder, quality);
    heif_encoding_options *options = heif_encoding_options_alloc();
    options->image_orientation = heif_orientation(orientation);
    heif_image_handle *handle = nullptr;
    heif_error encoded = heif_context_encode_image(context.get(), image, encoder, options, &handle);
    // The thumbnail is encoded only after the main image succeeded, and fits within thumbnailSide
    // pixels.
    if (encoded.code == heif_error_Ok && thumbnailSide > 0)
        encoded = heif_context_encode_thumbnail(context.get(), image, handle, encoder, options, thumbnailSide,
                                                nullptr);
    if (encoded.code == heif_error_Ok && !exif.isEmpty())
        encoded = heif_context_add_exif_metadata(context.get(), handle, exif.constData(), int(exif.size()));
    // The handle, options and encoder are released on success and failure alike, before the result
    // is checked.
    heif_image_handle_release(handle);
    heif_encoding_options_free(options);
    heif_encoder_release(encoder);
    if (encoded.code != heif_error_Ok)
        return {};
    QByteArray file;
    heif_writer writer { 1, appendTo };
    // The write's result is not checked; the file is whatever the writer received.
    heif_context_write(context.get(), &writer, &file);
    return file;
}

QByteArray jpegWithThumbnail(const QImage &photo, const QImage &thumbnail, int orientation)
{
    const QByteArray main = Fixtures::encodedImage(photo, "jpeg");
    const QByteArray small = Fixtures::encodedImage(thumbnail, "jpeg");
    // TIFF structure: the first directory holds the orientation, the second where the thumbnail is.
    QByteArray tiff = QByteArray("II*\0", 4) + Fixtures::le32(8);
    // The first directory, at 8, holds one orientation entry (a short). Its next-directory offset,
    // 26 = 8 + 2 + 12 + 4, points at the second directory.
    tiff += Fixtures::le16(1) + Fixtures::le16(0x0112) + Fixtures::le16(3) + Fixtures::le32(1)
        + Fixtures::le16(quint16(orientation)) + Fixtures::le16(0) + Fixtures::le32(26);
    // The second directory, at 26, has two entries: the thumbnail's offset 56 = 26 + 2 + 24 + 4
    // and its length. Its next offset is 0, and the thumbnail follows at 56.
    tiff += Fixtures::le16(2) + Fixtures::le16(0x0201) + Fixtures::le16(4) + Fixtures::le32(1)
        + Fixtures::le32(56) + Fixtures::le16(0x0202) + Fixtures::le16(4) + Fixtures::le32(1)
        + Fixtures::le32(quint32(small.size())) + Fixtures::le32(0);
    tiff += small;
    // TIFF offsets count from the TIFF header, which comes after these six bytes.
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xFF\xE1", 2);
    // The APP1 length is big-endian and counts its own two bytes, but not the marker.
    segment += char((payload.size() + 2) >> 8);
    segment += char((payload.size() + 2) & 0xFF);
    segment += payload;
    // The segment goes right after the two-byte start-of-image marker.
    return main.left(2) + segment + main.mid(2);
}

QByteArray jpegXl(const QImage &stored, int orientation, const QByteArray &exif)
{
    const QImage source = rgb(stored);
    std::unique_ptr<JxlEncoder, void (*)(JxlEncoder *)> encoder(JxlEncoderCreate(nullptr), JxlEncoderDestroy);
    JxlBasicInfo info;
    JxlEncoderInitBasicInfo(&info);
    info.xsize = quint32(source.width());
    info.ysize = quint32(source.height());
    info.bits_per_sample = 8;
    info.num_color_channels = 3;
    // The orientation number is passed through as the JxlOrientation with the same value.
    info.orientation = JxlOrientation(orientation);
    JxlColorEncoding colour;
    JxlColorEncodingSetToSRGB(&colour, JXL_FALSE);
    if (JxlEncoderSetBasicInfo(encoder.get(), &info) != JXL_ENC_SUCCESS
        || JxlEncoderSetColorEncoding(encoder.get(), &colour) != JXL_ENC_SUCCESS)
        return {};
    if (!exif.isEmpty()) {
        // The Exif box: where the TIFF structure starts (right away), then the block.
        const QByteArray box = Fixtures::be32(0) + exif;
        if (JxlEncoderUseBoxes(encoder.get()) != JXL_ENC_SUCCESS
            || JxlEncoderAddBox(encoder.get(), "Exif", reinterpret_cast<const uint8_t *>(box.constData()),
                                size_t(box.size()), JXL_FALSE)
                != JXL_ENC_SUCCESS)
            return {};
        // Closing the boxes tells the encoder that no more boxes follow the frame.
        JxlEncoderCloseBoxes(encoder.get());
    }
    JxlEncoderFrameSettings *settings = JxlEncoderFrameSettingsCreate(encoder.get(), nullptr);
    JxlEncoderSetFrameDistance(settings, 1.0f);
    QByteArray pixels;
    for (int y = 0; y < source.height(); ++y)
        pixels.append(reinterpret_cast<const char *>(source.constScanLine(y)), source.width() * 3);
    const JxlPixelFormat format { 3, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0 };
    if (JxlEncoderAddImageFrame(settings, &format, pixels.constData(), size_t(pixels.size()))
        != JXL_ENC_SUCCESS)
        return {};
    // Once the input is closed, processing the output can finish the file.
    JxlEncoderCloseInput(encoder.get());
    return jpegXlOutput(encoder.get());
}

QByteArray jpegXlLayers(QSize canvas, const QImage &layer, int layers, int extraChannels, bool animation,
                        bool saved)
{
    const QImage source = rgb(layer);
    std::unique_ptr<JxlEncoder, void (*)(JxlEncoder *)> encoder(JxlEncoderCreate(nullptr), JxlEncoderDestroy);
    JxlBasicInfo info;
    JxlEncoderInitBasicInfo(&info);
    info.xsize = quint32(canvas.width());
    info.ysize = quint32(canvas.height());
    info.bits_per_sample = 8;
    info.num_color_channels = 3;
    info.num_extra_channels = quint32(extraChannels);
    info.uses_original_profile = JXL_TRUE; // lossless: the extra channels ask for it
    if (animation) {
        info.have_animation = JXL_TRUE;
        // Ten ticks per second, and each animated frame lasts one tick, so a frame shows for 0.1
        // s.
        info.animation.tps_numerator = 10;
        info.animation.tps_denominator = 1;
    }
    JxlColorEncoding colour;
    JxlColorEncodingSetToSRGB(&colour, JXL_FALSE);
    if (JxlEncoderSetBasicInfo(encoder.get(), &info) != JXL_ENC_SUCCESS
        || JxlEncoderSetColorEncoding(encoder.get(), &colour) != JXL_ENC_SUCCESS)
        return {};
    for (int channel = 0; channel < extraChannels; ++channel) {
        JxlExtraChannelInfo extra;
        JxlEncoderInitExtraChannelInfo(JXL_CHANNEL_OPTIONAL, &extra);
        extra.bits_per_sample = 8;
        if (JxlEncoderSetExtraChannelInfo(encoder.get(), size_t(channel), &extra) != JXL_ENC_SUCCESS)
            return {};
    }
    JxlEncoderFrameSettings *settings = JxlEncoderFrameSettingsCreate(encoder.get(), nullptr);
    JxlEncoderSetFrameLossless(settings, JXL_TRUE);
    // Effort 1, the encoder's fastest setting.
    JxlEncoderFrameSettingsSetOption(settings, JXL_ENC_FRAME_SETTING_EFFORT, 1);
    QByteArray pixels;
    for (int y = 0; y < source.height(); ++y)
        pixels.append(reinterpret_cast<const char *>(source.constScanLine(y)), source.width() * 3);
    // Every extra channel of every frame gets this same plane, at the layer's size, with each byte
    // 0x40.
    const QByteArray plane(qsizetype(source.width()) * source.height(), '\x40');
    const JxlPixelFormat format { 3, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0 };
    const JxlPixelFormat planeFormat { 1, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0 };
    for (int index = 0; index < layers; ++index) {
        JxlFrameHeader header;
        JxlEncoderInitFrameHeader(&header);
        // Still layers last zero ticks, so they combine into one picture rather than play in turn.
        header.duration = animation ? 1 : 0;
        header.layer_info.have_crop = JXL_TRUE;
        header.layer_info.xsize = quint32(source.width());
        header.layer_info.ysize = quint32(source.height());
        // When saved is set, an animation saves only its first frame, while a still image saves
        // every layer except the last. With 3 layers, a still saves 0 and 1, an animation only 0.
        header.layer_info.save_as_reference = saved && (animation ? index == 0 : index + 1 < layers) ? 1 : 0;
        if (JxlEncoderSetFrameHeader(settings, &header) != JXL_ENC_SUCCESS
            || JxlEncoderAddImageFrame(settings, &format, pixels.constData(), size_t(pixels.size()))
                != JXL_ENC_SUCCESS)
            return {};
        // Each frame's extra channels are supplied after its colour pixels.
        for (int channel = 0; channel < extraChannels; ++channel) {
            if (JxlEncoderSetExtraChannelBuffer(settings, &planeFormat, plane.constData(),
                                                size_t(plane.size()), quint32(channel))
                != JXL_ENC_SUCCESS)
                return {};
        }
    }
    JxlEncoderCloseInput(encoder.get());
    return jpegXlOutput(encoder.get());
}

QByteArray webp(const QImage &stored, int orientation, const QByteArray &exif)
{
    const QByteArray simple = Fixtures::encodedImage(stored, "webp");
    // The plain encoding is returned unchanged when there is nothing to add, or when it is shorter
    // than 20 bytes.
    if ((orientation == 1 && exif.isEmpty()) || simple.size() < 20)
        return simple;
    // The extended layout: a VP8X chunk that announces the EXIF chunk, the picture, then the EXIF chunk.
    // Without a block given, a TIFF structure with one directory of one entry: the orientation.
    const QByteArray tiff = !exif.isEmpty() ? exif
                                            : QByteArray("II*\0", 4) + Fixtures::le32(8) + Fixtures::le16(1)
            + Fixtures::le16(0x0112) + Fixtures::le16(3) + Fixtures::le32(1)
            + Fixtures::le16(quint16(orientation)) + Fixtures::le16(0) + Fixtures::le32(0);
    // VP8X stores the width and height minus one, in 24 bits each: 640 becomes 639.
    const quint32 width = quint32(stored.width() - 1);
    const quint32 height = quint32(stored.height() - 1);
    // The chunk is 10 bytes. Flag 0x08 announces the EXIF chunk, followed by three reserved bytes.
    QByteArray extended = QByteArray("VP8X") + Fixtures::le32(10) + QByteArray(1, char(0x08))
        + QByteArray(3, '\0') + Fixtures::le32(width).left(3) + Fixtures::le32(height).left(3);
    // Dropping the 12-byte RIFF header ("RIFF", size, "WEBP") keeps the image chunk.
    extended += simple.mid(12);
    extended += QByteArray("EXIF") + Fixtures::le32(quint32(tiff.size())) + tiff;
    // RIFF chunks are padded to an even size, and the padding is not counted in the chunk's size.
    if (tiff.size() % 2)
        extended += '\0';
    // The RIFF size counts "WEBP" plus every chunk.
    return QByteArray("RIFF") + Fixtures::le32(quint32(extended.size() + 4)) + "WEBP" + extended;
}

QByteArray dng(QSize stored, int orientation, const QImage &preview, const QByteArray &taken)
{
    // The raw samples: a bright upper half and a dark lower half, the same in every colour.
    QByteArray samples;
    for (int y = 0; y < stored.height(); ++y) {
        // Both levels sit below the 4095 white level set further down, one bright and one dark.
        const quint16 level = y < stored.height() / 2 ? 3500 : 300;
        for (int x = 0; x < stored.width(); ++x)
            samples += Fixtures::le16(level);
    }
    const QByteArray jpeg = preview.isNull() ? QByteArray() : Fixtures::encodedImage(preview, "jpeg");

    // Bytes 4 to 7 are rewritten once the first directory's offset is known.
    QByteArray file = QByteArray("II*\0", 4) + Fixtures::le32(0); // the first directory's offset comes last
    const quint32 samplesAt = quint32(file.size());
    file += samples;
    const quint32 jpegAt = quint32(file.size());
    file += jpeg;
    // Keeps the directories that follow on even offsets.
    if (file.size() % 2)
        file += '\0';

    std::vector<Entry> common {
        { 271, 2, QByteArray("Olvo\0", 5), 5 },
        { 272, 2, QByteArray("Test camera\0", 12), 12 },
        shorts(274, { quint16(orientation) }),
        { 50706, 1, QByteArray("\1\4\0\0", 4), 4 }, // DNG version 1.4
        { 50708, 2, QByteArray("Olvo Test camera\0", 17), 17 },
    };
    if (!taken.isEmpty())
        common.push_back({ 306, 2, taken + '\0', quint32(taken.size() + 1) }); // DateTime
    std::vector<Entry> raw {
        longs(254, { 0 }), // the main picture
        longs(256, { quint32(stored.width()) }),
        longs(257, { quint32(stored.height()) }),
        shorts(258, { 16 }),
        shorts(259, { 1 }),
        shorts(262, { 32803 }), // colour filter array
        longs(273, { samplesAt }),
        shorts(277, { 1 }),
        longs(278, { quint32(stored.height()) }),
        longs(279, { quint32(samples.size()) }),
        shorts(284, { 1 }),
        shorts(33421, { 2, 2 }),
        { 33422, 1, QByteArray("\0\1\1\2", 4), 4 }, // red, green / green, blue
        longs(50717, { 4095 }), // white level
    };
    // An identity colour matrix (as signed rationals) keeps the grey levels grey.
    QByteArray matrix;
    // Nine rationals in numerator/denominator pairs. Indices 0, 4 and 8 give 1/1 on the diagonal,
    // and the rest give 0/1.
    for (int i = 0; i < 9; ++i)
        matrix += Fixtures::le32(i % 4 == 0 ? 1 : 0) + Fixtures::le32(1);
    raw.push_back({ 50721, 10, matrix, 9 });
    raw.push_back(shorts(50778, { 21 })); // the matrix's light: D65

    // Without a preview, a single directory holds the raw picture and the common entries.
    if (jpeg.isEmpty()) {
        raw.insert(raw.end(), common.begin(), common.end());
        const quint32 first = appendDirectory(file, raw);
        file.replace(4, 4, Fixtures::le32(first));
        return file;
    }
    // The preview is the first directory, as cameras write it; the raw picture is its sub-directory.
    const quint32 rawAt = appendDirectory(file, raw);
    std::vector<Entry> first {
        longs(254, { 1 }), // a reduced picture
        longs(256, { quint32(preview.width()) }),
        longs(257, { quint32(preview.height()) }),
        shorts(258, { 8, 8, 8 }),
        shorts(259, { 7 }), // JPEG
        shorts(262, { 6 }), // YCbCr
        longs(273, { jpegAt }),
        shorts(277, { 3 }),
        longs(278, { quint32(preview.height()) }),
        longs(279, { quint32(jpeg.size()) }),
        shorts(284, { 1 }),
        longs(330, { rawAt }),
    };
    first.insert(first.end(), common.begin(), common.end());
    const quint32 firstAt = appendDirectory(file, first);
    // The header's first-directory offset now points at the preview's directory.
    file.replace(4, 4, Fixtures::le32(firstAt));
    return file;
}

} // namespace CameraFormats
