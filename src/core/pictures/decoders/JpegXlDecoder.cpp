#include "DecoderModule.h"

#include "Failure.h"

#include <QCoreApplication>

#include <jxl/decode.h>
#include <jxl/resizable_parallel_runner.h>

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
            if (info.xsize == 0 || info.ysize == 0 || info.xsize > 1u << 20 || info.ysize > 1u << 20)
                throw jpegXlError();
            check(own);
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
