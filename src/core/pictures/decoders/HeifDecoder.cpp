#include "DecoderModule.h"

#include "AvifDecoder.h"
#include "DateTaken.h"
#include "Failure.h"
#include "HeifCodecs.h"
#include "HeifLayout.h"
#include "HeifShrunk.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QThread>

#include <libheif/heif.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace Decoders {

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(PictureLoader)
};

struct ContextDeleter
{
    void operator()(heif_context *context) const { heif_context_free(context); }
};
struct HandleDeleter
{
    void operator()(heif_image_handle *handle) const { heif_image_handle_release(handle); }
};
struct ImageDeleter
{
    void operator()(heif_image *image) const { heif_image_release(image); }
};

// Neither side of a picture may exceed this; libheif refuses larger ones before allocating anything.
constexpr int LargestSide = 32768;

Failure unreadable(const heif_error &error)
{
    // libheif's English words are kept for the details.
    return Failure(Text::tr("This HEIF picture cannot be read."), QString::fromUtf8(error.message));
}

// Which decoder the file needs, by its brand, and whether libheif has it: the codecs are separate
// libraries, and a system may lack one.
void requireDecoder(QByteArrayView content)
{
    const heif_brand2 brand = content.size() >= 12
        ? heif_read_main_brand(reinterpret_cast<const uint8_t *>(content.data()), int(content.size()))
        : 0;
    const bool av1 = brand == heif_fourcc('a', 'v', 'i', 'f') || brand == heif_fourcc('a', 'v', 'i', 's');
    static const bool hasHevc = heif_have_decoder_for_format(heif_compression_HEVC);
    static const bool hasAv1 = heif_have_decoder_for_format(heif_compression_AV1);
    if (av1 && !hasAv1)
        throw Failure(Text::tr("This system has no AV1 decoder, so AVIF pictures cannot be shown."));
    if (!av1 && !hasHevc)
        throw Failure(Text::tr("This system has no HEVC decoder, so HEIC pictures cannot be shown."));
}

// libheif reads the file through the device, as it needs it: the boxes, then the picture it decodes. A read
// or seek that fails (the file cut short meanwhile, or the decode called off) gives zeros instead, which
// libheif then reports as a broken picture: a failed read itself would end the program at one of its
// assertions.
const heif_reader DeviceReader {
    1,
    [](void *device) -> int64_t { return static_cast<QIODevice *>(device)->pos(); },
    [](void *data, size_t size, void *device) {
        if (size == 0)
            return 0;
        const qint64 got = static_cast<QIODevice *>(device)->read(static_cast<char *>(data), qint64(size));
        const size_t filled = got > 0 ? size_t(got) : 0;
        std::memset(static_cast<char *>(data) + filled, 0, size - filled);
        return 0;
    },
    [](int64_t position, void *device) {
        static_cast<QIODevice *>(device)->seek(position); // a failed seek shows as zeros read, as above
        return 0;
    },
    [](int64_t size, void *device) {
        return size <= static_cast<QIODevice *>(device)->size() ? heif_reader_grow_status_size_reached
                                                                : heif_reader_grow_status_size_beyond_eof;
    },
};

struct Primary
{
    std::unique_ptr<heif_context, ContextDeleter> context;
    std::unique_ptr<heif_image_handle, HandleDeleter> handle;
    heif_error error {};
};

// The file's primary picture, read through the device; an error says why there is none.
Primary openPrimary(QIODevice &file)
{
    static const bool initialised = [] {
        heif_init(nullptr);
        HeifCodecs::registerDecoders();
        return true;
    }();
    Q_UNUSED(initialised);
    Primary primary { std::unique_ptr<heif_context, ContextDeleter>(heif_context_alloc()), {}, {} };
    heif_context_set_maximum_image_size_limit(primary.context.get(), LargestSide);
    // The tiles of a picture stored in a grid, as phones store theirs, decoded on every core.
    heif_context_set_max_decoding_threads(primary.context.get(), std::max(1, QThread::idealThreadCount()));
    file.seek(0);
    primary.error = heif_context_read_from_reader(primary.context.get(), &DeviceReader, &file, nullptr);
    if (primary.error.code != heif_error_Ok)
        return primary;
    heif_image_handle *handle = nullptr;
    primary.error = heif_context_get_primary_image_handle(primary.context.get(), &handle);
    primary.handle.reset(handle);
    return primary;
}

// The handle's picture decoded to red, green, blue (and alpha) bytes, and a view of them that lives as long
// as the decoded picture; a null view when nothing was decoded.
std::pair<std::unique_ptr<heif_image, ImageDeleter>, QImage> decodedView(heif_image_handle *handle,
                                                                         bool alpha, heif_error &error)
{
    heif_image *decoded = nullptr;
    error = heif_decode_image(handle, &decoded, heif_colorspace_RGB,
                              alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, nullptr);
    std::unique_ptr<heif_image, ImageDeleter> image(decoded);
    if (error.code != heif_error_Ok)
        return { std::move(image), QImage() };
    int stride = 0;
    const uint8_t *pixels = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    const QSize size(heif_image_get_width(image.get(), heif_channel_interleaved),
                     heif_image_get_height(image.get(), heif_channel_interleaved));
    if (!pixels || size.isEmpty())
        return { std::move(image), QImage() };
    return { std::move(image),
             QImage(pixels, size.width(), size.height(), stride,
                    alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888) };
}

} // namespace

namespace {

std::optional<QDate> takenOn(heif_image_handle *handle)
{
    // The Exif block starts with four bytes that tell where its TIFF structure begins.
    heif_item_id id = 0;
    if (heif_image_handle_get_list_of_metadata_block_IDs(handle, "Exif", &id, 1) < 1)
        return std::nullopt;
    const size_t size = heif_image_handle_get_metadata_size(handle, id);
    if (size < 4 || size > (size_t(1) << 20))
        return std::nullopt;
    QByteArray block(qsizetype(size), Qt::Uninitialized);
    if (heif_image_handle_get_metadata(handle, id, block.data()).code != heif_error_Ok)
        return std::nullopt;
    const quint32 start = (quint32(uchar(block[0])) << 24) | (quint32(uchar(block[1])) << 16)
        | (quint32(uchar(block[2])) << 8) | quint32(uchar(block[3]));
    if (start > size - 4)
        return std::nullopt;
    return DateTaken::inExif(QByteArrayView(block).sliced(4 + start));
}

Decoded decodeHeif(QIODevice &file, const PreviewFit::DecodeTarget &target, const SizeCheck &check)
{
    // AVIF goes to libavif, which holds no full-size picture beside dav1d's frame; HEIC stays with libheif,
    // and so does an AVIF libavif would show otherwise than libheif. A type box longer than this is no
    // AVIF's.
    if (AvifDecoder::isAvif(file.peek(4096))) {
        if (std::optional<Decoded> decoded = AvifDecoder::decode(file, target, check))
            return *decoded;
    }
    file.seek(0);
    requireDecoder(file.peek(12));
    const Primary primary = openPrimary(file);
    if (primary.error.code != heif_error_Ok)
        throw unreadable(primary.error);
    heif_image_handle *handle = primary.handle.get();

    // The handle's size is the picture's as shown: libheif applies the file's rotation and mirroring.
    const QSize own(heif_image_handle_get_width(handle), heif_image_handle_get_height(handle));
    if (own.isEmpty())
        throw Failure(Text::tr("This HEIF picture has no size."));
    check(own, pictureBytes(own));
    // libheif tells the size of neither a grid's or an overlay's canvas nor of the tiles, layers and
    // auxiliary pictures decoded with it: the file's boxes do, each checked before anything is decoded, the
    // largest first, so that the message names it.
    for (const QSize size : HeifLayout::decodedSizes(file))
        check(size, pictureBytes(size));

    const bool alpha = heif_image_handle_has_alpha_channel(handle);
    heif_error error {};
    if (!alpha && heif_image_handle_get_luma_bits_per_pixel(handle) == 8) {
        if (std::optional<QImage> small = shrunkFromPlanes(file, handle, target, error))
            return { *small, own, takenOn(handle) };
        if (error.code != heif_error_Ok)
            throw unreadable(error);
    }
    const auto [image, view] = decodedView(handle, alpha, error);
    if (error.code != heif_error_Ok)
        throw unreadable(error);
    if (view.isNull())
        throw Failure(
            Text::tr("This HEIF picture cannot be read: %1").arg(Text::tr("no pixels were decoded")));
    // A broken file may claim one size and hold a picture of another: the picture decoded is the one shown.
    if (view.size() != own)
        check(view.size(), pictureBytes(view.size()));
    // The view of libheif's pixels is copied by the scaling (or by copy() when nothing is scaled).
    QImage upright = scaledFor(view, view.size(), target);
    if (upright.constBits() == view.constBits())
        upright = view.copy();
    return { upright, view.size(), takenOn(handle) };
}

std::optional<Decoded> thumbnailOfHeif(QIODevice &file)
{
    const Primary primary = openPrimary(file);
    if (primary.error.code != heif_error_Ok)
        return std::nullopt;
    heif_image_handle *handle = primary.handle.get();
    heif_item_id id = 0;
    if (heif_image_handle_get_list_of_thumbnail_IDs(handle, &id, 1) < 1)
        return std::nullopt;
    heif_image_handle *thumbnailHandle = nullptr;
    if (heif_image_handle_get_thumbnail(handle, id, &thumbnailHandle).code != heif_error_Ok)
        return std::nullopt;
    std::unique_ptr<heif_image_handle, HandleDeleter> thumbnail(thumbnailHandle);
    const QSize own(heif_image_handle_get_width(handle), heif_image_handle_get_height(handle));
    const QSize small(heif_image_handle_get_width(thumbnail.get()),
                      heif_image_handle_get_height(thumbnail.get()));
    const auto isLarge = [](QSize size) {
        return qint64(size.width()) * size.height() > 1024 * 1024;
    };
    // A thumbnail is small; one that is not, or that is made of large pictures, is no quicker than the photo
    // itself. One whose layout is out of bounds is none: the photo's decode says why.
    if (own.isEmpty() || small.isEmpty() || isLarge(small))
        return std::nullopt;
    try {
        const QList<QSize> made = HeifLayout::decodedSizes(file, id);
        if (std::any_of(made.begin(), made.end(), isLarge))
            return std::nullopt;
    } catch (const Failure &) {
        return std::nullopt;
    }
    heif_error error {};
    const auto [image, view] = decodedView(thumbnail.get(), false, error);
    if (view.isNull())
        return std::nullopt;
    return Decoded { view.copy(), own };
}

} // namespace

} // namespace Decoders

OLVO_DECODER_MODULE(.heif = &Decoders::decodeHeif, .heifThumbnail = &Decoders::thumbnailOfHeif)
