#include "AvifDecoder.h"

#include "DateTaken.h"
#include "Failure.h"
#include "HeifLayout.h"
#include "YCbCr.h"

#include <QCoreApplication>
#include <QThread>
#include <QTransform>

#include <avif/avif.h>

#include <algorithm>
#include <list>
#include <memory>

namespace AvifDecoder {

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(PictureLoader)
};

// Neither side of a picture may exceed this, as for libheif; nor may a picture or a grid's tile hold more
// pixels than the memory bound lets a picture have at four bytes a pixel.
constexpr quint32 LargestSide = 32768;
constexpr quint32 MostPixels = 16384 * 16384;

struct DecoderDeleter
{
    void operator()(avifDecoder *decoder) const { avifDecoderDestroy(decoder); }
};
struct ImageDeleter
{
    void operator()(avifImage *image) const { avifImageDestroy(image); }
};

Failure unreadable(avifResult result, const avifDiagnostics &diagnostics)
{
    // libavif's English words are kept for the details.
    const QString reason = QString::fromUtf8(avifResultToString(result));
    return Failure(Text::tr("This HEIF picture cannot be read."),
                   diagnostics.error[0] ? reason + u": "_qs + QString::fromUtf8(diagnostics.error) : reason);
}

// libavif reads the file through the device, as it needs it: the boxes, then the picture's data. A read
// that comes short (the file cut short meanwhile, or the decode called off) is an error of its own. What
// was read is kept until the decode ends, so that libavif takes the picture's data as it is read instead
// of a copy of its own; no more than a few times the file's size, however libavif reads it.
struct DeviceReader
{
    avifIO io {};
    QIODevice *device = nullptr;
    std::list<QByteArray> reads;
    qint64 kept = 0;

    explicit DeviceReader(QIODevice &file)
        : device(&file)
    {
        io.read = read;
        io.sizeHint = quint64(std::max<qint64>(file.size(), 0));
        io.persistent = AVIF_TRUE;
        io.data = this;
    }

    static avifResult read(avifIO *io, uint32_t flags, uint64_t offset, size_t size, avifROData *out)
    {
        auto *reader = static_cast<DeviceReader *>(io->data);
        const quint64 fileSize = io->sizeHint;
        if (flags != 0 || offset > fileSize)
            return AVIF_RESULT_IO_ERROR;
        const qint64 wanted = qint64(std::min<quint64>(size, fileSize - offset));
        if (reader->kept + wanted > 4 * qint64(fileSize) + (qint64(1) << 20)
            || !reader->device->seek(qint64(offset)))
            return AVIF_RESULT_IO_ERROR;
        QByteArray bytes(wanted, Qt::Uninitialized);
        if (reader->device->read(bytes.data(), wanted) != wanted)
            return AVIF_RESULT_IO_ERROR;
        reader->kept += wanted;
        const QByteArray &kept = reader->reads.emplace_back(std::move(bytes));
        out->data = reinterpret_cast<const uint8_t *>(kept.constData());
        out->size = size_t(kept.size());
        return AVIF_RESULT_OK;
    }
};

// The part of the decoded picture the clean aperture keeps; the whole picture when the file gives none, or
// one that does not fit the picture and its chroma.
avifCropRect cleanAperture(const avifImage &image)
{
    const avifCropRect whole { 0, 0, image.width, image.height };
    if (!(image.transformFlags & AVIF_TRANSFORM_CLAP))
        return whole;
    avifCropRect rect {};
    avifDiagnostics diagnostics {};
    if (!avifCropRectConvertCleanApertureBox(&rect, &image.clap, image.width, image.height, image.yuvFormat,
                                             &diagnostics)
        || rect.width == 0 || rect.height == 0)
        return whole;
    return rect;
}

bool turnedAQuarter(const avifImage &image)
{
    return (image.transformFlags & AVIF_TRANSFORM_IROT) && image.irot.angle % 2 == 1;
}

QSize transposed(QSize size, bool turned)
{
    return turned ? size.transposed() : size;
}

// The picture turned and mirrored as the file says: turned first, then mirrored, as libheif does for the
// files it writes.
QImage upright(QImage stored, const avifImage &image)
{
    if ((image.transformFlags & AVIF_TRANSFORM_IROT) && image.irot.angle % 4 != 0)
        stored = stored.transformed(QTransform().rotate(-90.0 * (image.irot.angle % 4)));
    if (image.transformFlags & AVIF_TRANSFORM_IMIR)
        stored = stored.mirrored(image.imir.mode == 1, image.imir.mode == 0);
    return stored;
}

// The matrices the program's own conversion knows the weights of, as libheif does: BT.709, BT.601 and
// BT.2020, and unspecified (taken as BT.601). Others (identity, YCgCo, derived from the primaries) go
// through libavif's conversion.
bool hasKnownWeights(avifMatrixCoefficients matrix)
{
    switch (matrix) {
    case AVIF_MATRIX_COEFFICIENTS_BT709:
    case AVIF_MATRIX_COEFFICIENTS_UNSPECIFIED:
    case AVIF_MATRIX_COEFFICIENTS_BT470BG:
    case AVIF_MATRIX_COEFFICIENTS_BT601:
    case AVIF_MATRIX_COEFFICIENTS_BT2020_NCL:
    case AVIF_MATRIX_COEFFICIENTS_BT2020_CL:
        return true;
    default:
        return false;
    }
}

// 8-bit planes with chroma, without alpha: turned into RGB while they are made smaller by a whole factor
// that keeps the picture at least twice the size wanted (or at its own size when it is drawn larger than
// half), then scaled smoothly the rest of the way. A null picture when the planes are of another kind.
QImage fromPlanes(const avifImage &view, QSize wanted)
{
    if (view.depth != 8 || view.alphaPlane || view.yuvFormat == AVIF_PIXEL_FORMAT_YUV400
        || view.yuvFormat == AVIF_PIXEL_FORMAT_NONE || !hasKnownWeights(view.matrixCoefficients))
        return {};
    const QSize own(int(view.width), int(view.height));
    const QSize chroma(view.yuvFormat == AVIF_PIXEL_FORMAT_YUV444 ? own.width() : (own.width() + 1) / 2,
                       view.yuvFormat == AVIF_PIXEL_FORMAT_YUV420 ? (own.height() + 1) / 2 : own.height());
    const auto plane = [&](int channel, QSize size) {
        return YCbCr::Plane { view.yuvPlanes[channel], int(view.yuvRowBytes[channel]), size };
    };
    const bool small
        = !wanted.isEmpty() && wanted.width() * 2 <= own.width() && wanted.height() * 2 <= own.height();
    const int factor
        = small ? std::max(1, std::min(own.width() / wanted.width(), own.height() / wanted.height()) / 2) : 1;
    const YCbCr::Coefficients coefficients
        = YCbCr::forMatrix(int(view.matrixCoefficients), view.yuvRange == AVIF_RANGE_FULL);
    QImage rgb = YCbCr::toRgb(plane(AVIF_CHAN_Y, own), plane(AVIF_CHAN_U, chroma), plane(AVIF_CHAN_V, chroma),
                              coefficients, factor);
    if (!rgb.isNull() && !wanted.isEmpty() && rgb.size() != wanted
        && (wanted.width() < rgb.width() || wanted.height() < rgb.height()))
        rgb = rgb.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return rgb;
}

// Any other picture (alpha, more than 8 bits, no chroma, other matrices), through libavif's conversion at
// its own size, then made smaller as the other libraries' pictures are.
QImage throughLibavif(const avifImage &view, const PreviewFit::DecodeTarget &target)
{
    const bool alpha = view.alphaPlane != nullptr;
    QImage rgb(int(view.width), int(view.height), alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    if (rgb.isNull())
        return {};
    avifRGBImage pixels;
    avifRGBImageSetDefaults(&pixels, &view);
    pixels.depth = 8;
    pixels.format = alpha ? AVIF_RGB_FORMAT_RGBA : AVIF_RGB_FORMAT_RGB;
    // Each pixel takes the chroma of its own square, as libheif's conversion does.
    pixels.chromaUpsampling = AVIF_CHROMA_UPSAMPLING_NEAREST;
    pixels.pixels = rgb.bits();
    pixels.rowBytes = uint32_t(rgb.bytesPerLine());
    if (avifImageYUVToRGB(&view, &pixels) != AVIF_RESULT_OK)
        return {};
    return Decoders::scaledFor(rgb, rgb.size(), target);
}

std::optional<QDate> takenOn(const avifImage &image)
{
    // libavif gives the Exif item's data: its TIFF structure, after four bytes that tell where it begins.
    const QByteArrayView exif(reinterpret_cast<const char *>(image.exif.data), qsizetype(image.exif.size));
    if (exif.size() < 4)
        return std::nullopt;
    if (exif.startsWith("II*") || exif.startsWith("MM\0*"))
        return DateTaken::inExif(exif);
    const quint32 start = (quint32(uchar(exif[0])) << 24) | (quint32(uchar(exif[1])) << 16)
        | (quint32(uchar(exif[2])) << 8) | quint32(uchar(exif[3]));
    if (start > quint64(exif.size()) - 4)
        return std::nullopt;
    return DateTaken::inExif(exif.sliced(4 + start));
}

} // namespace

bool isAvif(QByteArrayView start)
{
    const avifROData data { reinterpret_cast<const uint8_t *>(start.data()), size_t(start.size()) };
    return avifPeekCompatibleFileType(&data);
}

std::optional<Decoders::Decoded> decode(QIODevice &file, const PreviewFit::DecodeTarget &target,
                                        const Decoders::SizeCheck &check)
{
    static const bool hasDav1d = avifCodecName(AVIF_CODEC_CHOICE_DAV1D, AVIF_CODEC_FLAG_CAN_DECODE);
    if (!hasDav1d)
        throw Failure(Text::tr("This system has no AV1 decoder, so AVIF pictures cannot be shown."));
    const std::unique_ptr<avifDecoder, DecoderDeleter> decoder(avifDecoderCreate());
    if (!decoder)
        throw Failure(Text::tr("This HEIF picture cannot be read."));
    decoder->codecChoice = AVIF_CODEC_CHOICE_DAV1D;
    // dav1d's threads over the one frame's tiles and rows; libavif gives it one frame in flight.
    decoder->maxThreads = std::max(1, QThread::idealThreadCount());
    decoder->requestedSource = AVIF_DECODER_SOURCE_PRIMARY_ITEM;
    decoder->imageSizeLimit = MostPixels;
    decoder->imageDimensionLimit = LargestSide;
    decoder->imageCountLimit = 1;
    // The files libheif reads, older encoders' among them, without the boxes libavif asks for when strict.
    decoder->strictFlags = AVIF_STRICT_DISABLED;
    decoder->ignoreXMP = AVIF_TRUE;
    DeviceReader reader(file);
    avifDecoderSetIO(decoder.get(), &reader.io);
    file.seek(0);
    avifResult result = avifDecoderParse(decoder.get());
    if (result != AVIF_RESULT_OK)
        throw unreadable(result, decoder->diag);

    // The sizes the boxes give, each checked before anything is decoded: the picture as shown, then those its
    // decode allocates (a grid's canvas and tiles, the alpha picture), the largest first.
    const avifImage &parsed = *decoder->image;
    const avifCropRect kept = cleanAperture(parsed);
    const QSize own = transposed(QSize(int(kept.width), int(kept.height)), turnedAQuarter(parsed));
    if (own.isEmpty())
        throw Failure(Text::tr("This HEIF picture has no size."));
    check(own, Decoders::pictureBytes(own));
    const QList<QSize> sizes = HeifLayout::decodedSizes(file);
    qint64 mostPixels = qint64(parsed.width) * parsed.height;
    for (const QSize size : sizes) {
        check(size, Decoders::pictureBytes(size));
        mostPixels = std::max(mostPixels, qint64(size.width()) * size.height());
    }
    // A picture made of others (a grid's tiles) stays with libheif, which decodes the tiles on every core
    // into its canvas: libavif 0.11 decodes them one after another, and keeps a dav1d decoder with its frame
    // for each until the end.
    const QSize parsedSize(int(parsed.width), int(parsed.height));
    if (std::any_of(sizes.begin(), sizes.end(), [&](QSize size) { return size != parsedSize; }))
        return std::nullopt;
    // dav1d refuses a frame larger than any of the sizes checked: a file may claim a small picture and hold
    // a large one.
    decoder->imageSizeLimit = quint32(std::clamp<qint64>(mostPixels, 1, MostPixels));

    result = avifDecoderNextImage(decoder.get());
    if (result != AVIF_RESULT_OK)
        throw unreadable(result, decoder->diag);
    const avifImage &image = *decoder->image;
    if (!image.yuvPlanes[AVIF_CHAN_Y] || image.width == 0 || image.height == 0)
        throw Failure(
            Text::tr("This HEIF picture cannot be read: %1").arg(Text::tr("no pixels were decoded")));
    // libavif hands over dav1d's own planes, unless the frame was of another size than the boxes claim and
    // it scaled it to theirs. libheif 1.15 writes a turned picture's size so, and shows the frame as it is:
    // such a picture is read by libheif, as before.
    if (image.imageOwnsYUVPlanes)
        return std::nullopt;
    // A broken file may claim one size and hold a picture of another: the picture decoded is the one shown,
    // as far as its clean aperture fits it.
    const QSize decoded(int(image.width), int(image.height));
    if (decoded != QSize(int(parsed.width), int(parsed.height)))
        check(decoded, Decoders::pictureBytes(decoded));
    avifCropRect rect = cleanAperture(image);
    const std::unique_ptr<avifImage, ImageDeleter> view(avifImageCreateEmpty());
    if (!view || avifImageSetViewRect(view.get(), &image, &rect) != AVIF_RESULT_OK) {
        rect = { 0, 0, image.width, image.height };
        if (!view || avifImageSetViewRect(view.get(), &image, &rect) != AVIF_RESULT_OK)
            throw Failure(Text::tr("This HEIF picture cannot be read."));
    }
    // The view's colours are the picture's own.
    view->yuvRange = image.yuvRange;
    view->matrixCoefficients = image.matrixCoefficients;
    view->colorPrimaries = image.colorPrimaries;
    view->transferCharacteristics = image.transferCharacteristics;
    view->alphaPremultiplied = image.alphaPremultiplied;

    const bool turned = turnedAQuarter(image);
    const QSize shown = transposed(QSize(int(rect.width), int(rect.height)), turned);
    const PreviewFit::DecodeTarget stored { transposed(target.area, turned), target.stretch,
                                            target.proportional };
    QImage rgb = fromPlanes(*view, transposed(PreviewFit::decodeSize(shown, target), turned));
    if (rgb.isNull())
        rgb = throughLibavif(*view, stored);
    if (rgb.isNull())
        throw Failure(
            Text::tr("This HEIF picture cannot be read: %1").arg(Text::tr("no pixels were decoded")));
    return Decoders::Decoded { upright(std::move(rgb), image), shown, takenOn(image) };
}

} // namespace AvifDecoder
