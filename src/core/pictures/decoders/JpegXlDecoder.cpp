#include "DecoderModule.h"

#include "Failure.h"

#include <QCoreApplication>
#include <QList>
#include <QSet>

#include <jxl/decode.h>
#include <jxl/resizable_parallel_runner.h>

#include <algorithm>
#include <memory>

namespace Decoders {

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(PictureLoader)
};

struct DecoderDeleter
{
    void operator()(JxlDecoder *decoder) const { JxlDecoderDestroy(decoder); }
};
struct RunnerDeleter
{
    void operator()(void *runner) const { JxlResizableParallelRunnerDestroy(runner); }
};

Failure jpegXlError()
{
    return Failure(Text::tr("JPEG XL error"));
}

// No side of a picture or of a layer is longer; libjxl itself allows a billion.
constexpr quint32 LongestSide = 1u << 20;

// What libjxl holds at once while it makes the first picture shown, read from the headers of the layers it
// is blended from, with nothing decoded: the picture handed back and the canvas it is blended on, four bytes
// a pixel each; every reference it keeps of the canvas for the layers after it, each of all the channels
// (extra channels are planes of their own); and the largest layer of another size than the canvas, four
// bytes a sample. A kept reference was measured at five to seven bytes a sample; eight are counted. The
// frames a file keeps for itself alone (patches) have no header that libjxl tells.
qint64 heldForFirstPicture(QByteArrayView content)
{
    std::unique_ptr<JxlDecoder, DecoderDeleter> decoder(JxlDecoderCreate(nullptr));
    // Layers one by one, not blended: their headers only, as no pixels are asked for.
    if (!decoder
        || JxlDecoderSubscribeEvents(decoder.get(), JXL_DEC_BASIC_INFO | JXL_DEC_FRAME) != JXL_DEC_SUCCESS
        || JxlDecoderSetCoalescing(decoder.get(), JXL_FALSE) != JXL_DEC_SUCCESS
        || JxlDecoderSetInput(decoder.get(), reinterpret_cast<const uint8_t *>(content.data()),
                              size_t(content.size()))
            != JXL_DEC_SUCCESS)
        throw jpegXlError();
    JxlDecoderCloseInput(decoder.get());
    JxlBasicInfo info {};
    QList<quint32> extraShifts;
    // The samples of all channels of a picture of the size.
    const auto samplesOf = [&](quint32 width, quint32 height) {
        qint64 samples = qint64(info.num_color_channels) * width * height;
        for (const quint32 shift : extraShifts)
            samples += qint64((width + (1u << shift) - 1) >> shift) * ((height + (1u << shift) - 1) >> shift);
        return samples;
    };
    QSet<quint32> references;
    qint64 largestLayer = 0;
    for (;;) {
        switch (JxlDecoderProcessInput(decoder.get())) {
        case JXL_DEC_BASIC_INFO:
            if (JxlDecoderGetBasicInfo(decoder.get(), &info) != JXL_DEC_SUCCESS || info.xsize == 0
                || info.ysize == 0 || info.xsize > LongestSide || info.ysize > LongestSide)
                throw jpegXlError();
            for (quint32 index = 0; index < info.num_extra_channels; ++index) {
                JxlExtraChannelInfo extra;
                if (JxlDecoderGetExtraChannelInfo(decoder.get(), index, &extra) != JXL_DEC_SUCCESS)
                    throw jpegXlError();
                extraShifts.append(std::min<quint32>(extra.dim_shift, 3));
            }
            break;
        case JXL_DEC_FRAME: {
            JxlFrameHeader header;
            if (JxlDecoderGetFrameHeader(decoder.get(), &header) != JXL_DEC_SUCCESS)
                throw jpegXlError();
            const JxlLayerInfo &layer = header.layer_info;
            if (layer.xsize > LongestSide || layer.ysize > LongestSide)
                throw jpegXlError();
            if (layer.xsize != info.xsize || layer.ysize != info.ysize)
                largestLayer = std::max(largestLayer, samplesOf(layer.xsize, layer.ysize));
            // A layer blended into the next is kept, under its number, 0 included; the picture shown only
            // when an animation's later frames refer to it, under another number than 0.
            const bool shown = header.is_last || header.duration > 0;
            if (!shown || (!header.is_last && layer.save_as_reference != 0))
                references.insert(layer.save_as_reference);
            if (shown) {
                const qint64 canvas = qint64(info.xsize) * info.ysize;
                return canvas * 4 * 2 + references.size() * samplesOf(info.xsize, info.ysize) * 8
                    + largestLayer * 4;
            }
            break;
        }
        default: // no picture to show: the decode says why
            return 0;
        }
    }
}

Decoded decodeJpegXl(QByteArrayView content, const PreviewFit::DecodeTarget &target, const SizeCheck &check)
{
    std::unique_ptr<JxlDecoder, DecoderDeleter> decoder(JxlDecoderCreate(nullptr));
    std::unique_ptr<void, RunnerDeleter> runner(JxlResizableParallelRunnerCreate(nullptr));
    if (!decoder || !runner
        || JxlDecoderSetParallelRunner(decoder.get(), JxlResizableParallelRunner, runner.get())
            != JXL_DEC_SUCCESS
        || JxlDecoderSubscribeEvents(decoder.get(), JXL_DEC_BASIC_INFO | JXL_DEC_FULL_IMAGE)
            != JXL_DEC_SUCCESS)
        throw jpegXlError();
    // The picture comes out upright: the decoder applies the orientation the file records.
    JxlDecoderSetKeepOrientation(decoder.get(), JXL_FALSE);
    if (JxlDecoderSetInput(decoder.get(), reinterpret_cast<const uint8_t *>(content.data()),
                           size_t(content.size()))
        != JXL_DEC_SUCCESS)
        throw jpegXlError();
    JxlDecoderCloseInput(decoder.get());

    const JxlPixelFormat format { 4, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0 };
    QSize own;
    QImage image;
    for (;;) {
        switch (JxlDecoderProcessInput(decoder.get())) {
        case JXL_DEC_BASIC_INFO: {
            JxlBasicInfo info;
            if (JxlDecoderGetBasicInfo(decoder.get(), &info) != JXL_DEC_SUCCESS)
                throw jpegXlError();
            // Orientations 5 to 8 turn the picture a quarter: its stored width becomes its height.
            own = QSize(int(info.xsize), int(info.ysize));
            if (info.orientation > JXL_ORIENT_FLIP_VERTICAL)
                own.transpose();
            if (info.xsize == 0 || info.ysize == 0 || info.xsize > LongestSide || info.ysize > LongestSide)
                throw jpegXlError();
            check(own, std::max(pictureBytes(own), heldForFirstPicture(content)));
            JxlResizableParallelRunnerSetThreads(
                runner.get(), JxlResizableParallelRunnerSuggestThreads(info.xsize, info.ysize));
            break;
        }
        case JXL_DEC_NEED_IMAGE_OUT_BUFFER: {
            size_t bytes = 0;
            if (own.isEmpty()
                || JxlDecoderImageOutBufferSize(decoder.get(), &format, &bytes) != JXL_DEC_SUCCESS)
                throw jpegXlError();
            image = QImage(own, QImage::Format_RGBA8888);
            if (image.isNull() || size_t(image.sizeInBytes()) != bytes)
                throw jpegXlError();
            if (JxlDecoderSetImageOutBuffer(decoder.get(), &format, image.bits(), bytes) != JXL_DEC_SUCCESS)
                throw jpegXlError();
            break;
        }
        case JXL_DEC_FULL_IMAGE:
            // The first frame is the picture; an animation's later frames are not shown.
            if (image.isNull())
                throw jpegXlError();
            return { scaledFor(image, own, target), own };
        case JXL_DEC_NEED_MORE_INPUT: // the whole file was given: it is cut short
        case JXL_DEC_SUCCESS:
        case JXL_DEC_ERROR:
        default:
            throw jpegXlError();
        }
    }
}

} // namespace

} // namespace Decoders

OLVO_DECODER_MODULE(.jpegXl = &Decoders::decodeJpegXl)
