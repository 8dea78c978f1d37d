// A video's frame through FFmpeg's libraries: the containers of phones and cameras (MP4, QuickTime,
// Matroska, WebM, AVI), read through the device (VideoContainer), one frame decoded (VideoFrameReader) and
// scaled to the size it is drawn at. Each read, the time taken and the memory of the frame are bounded,
// for videos from anywhere.
#include "DecoderModule.h"
#include "VideoContainer.h"
#include "VideoFrameReader.h"

#include "Failure.h"

#include <QCoreApplication>
#include <QTransform>

extern "C" {
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace Decoders {

namespace {

using namespace Video;

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(PictureLoader)
};

// The time one video may take, whatever its file says.
constexpr std::chrono::seconds MostTime(5);

// A frame whose brightest pixel is this dark is black: a fade from black, or the moment a camera starts.
constexpr int BlackBrightness = 40;

struct ScalerDeleter
{
    void operator()(SwsContext *scaler) const { sws_freeContext(scaler); }
};

// The frame's size as it is shown: its pixels made square, as the sample aspect ratio says.
QSize shownSize(int width, int height, AVRational sampleAspect)
{
    if (sampleAspect.num <= 0 || sampleAspect.den <= 0 || sampleAspect.num == sampleAspect.den)
        return { width, height };
    const double wide = double(width) * sampleAspect.num / sampleAspect.den;
    return { int(std::clamp(std::round(wide), 1.0, double(1 << 20))), height };
}

bool isBlack(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qRed(line[x]) > BlackBrightness || qGreen(line[x]) > BlackBrightness
                || qBlue(line[x]) > BlackBrightness)
                return false;
        }
    }
    return true;
}

// Two counts of bytes held at once, never past what 64 bits hold.
qint64 heldTogether(qint64 one, qint64 other)
{
    return one > std::numeric_limits<qint64>::max() - other ? std::numeric_limits<qint64>::max()
                                                            : one + other;
}

// The frame as a picture of the size given, before the turn.
QImage scaled(const AVFrame &frame, QSize size)
{
    const auto format = AVPixelFormat(frame.format);
    const std::unique_ptr<SwsContext, ScalerDeleter> scaler(
        sws_getContext(frame.width, frame.height, format, size.width(), size.height(), AV_PIX_FMT_RGB32,
                       SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!scaler)
        throw Failure(Text::tr("This video's frames cannot be converted."));
    const AVPixFmtDescriptor *description = av_pix_fmt_desc_get(format);
    const bool alpha = description && (description->flags & AV_PIX_FMT_FLAG_ALPHA);
    // swscale's vector code writes whole runs of pixels, past the end of a row that is not a multiple of them
    // and so past the end of the last one: it is given rows padded to 16 pixels and a spare row, as FFmpeg
    // pads its own pictures, and the picture is cut out of them.
    constexpr int PixelsARun = 16;
    QImage padded((size.width() + PixelsARun - 1) / PixelsARun * PixelsARun, size.height() + 1,
                  alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (padded.isNull())
        throw Failure(Text::tr("This picture is %1 x %2 pixels, too large to show.")
                          .arg(size.width())
                          .arg(size.height()));
    uint8_t *planes[4] = { padded.bits(), nullptr, nullptr, nullptr };
    const int strides[4] = { int(padded.bytesPerLine()), 0, 0, 0 };
    sws_scale(scaler.get(), frame.data, frame.linesize, 0, frame.height, planes, strides);
    const QImage image = padded.copy(0, 0, size.width(), size.height());
    return alpha ? image.convertToFormat(QImage::Format_RGB32) : image;
}

Decoded decodeVideo(QIODevice &file, const PreviewFit::DecodeTarget &target, const SizeCheck &check,
                    const std::atomic<bool> *cancelled)
{
    const Stop stop { cancelled, std::chrono::steady_clock::now() + MostTime };
    VideoContainer container(file, stop);
    VideoFrameReader reader(container, check, stop);
    const Turn turn = turnOf(container.stream());
    const AVRational sampleAspect = container.stream().codecpar->sample_aspect_ratio;
    // The sizes of a frame: its own upright, and the one it is scaled to before it is turned.
    const auto sizes = [&](const AVFrame &frame) {
        const QSize shown = shownSize(frame.width, frame.height, sampleAspect);
        const QSize upright = turn.quarters % 2 ? shown.transposed() : shown;
        if (upright != shown)
            check(upright,
                  heldTogether(VideoFrameReader::heldForFrame(QSize(frame.width, frame.height)),
                               pictureBytes(upright)));
        else if (shown.width() != frame.width)
            check(shown,
                  heldTogether(VideoFrameReader::heldForFrame(QSize(frame.width, frame.height)),
                               pictureBytes(shown)));
        const QSize wanted = PreviewFit::decodeSize(upright, target).expandedTo(QSize(1, 1));
        return std::pair { upright, turn.quarters % 2 ? wanted.transposed() : wanted };
    };
    QImage image;
    const auto black = [&](const AVFrame &frame) {
        image = scaled(frame, sizes(frame).second);
        return isBlack(image);
    };
    VideoFrameReader::Found found = reader.frameFrom(container.aTenthIn(), black);
    // A duration that says more than the file holds: the frames from the start, then.
    if (!found.frame && container.aTenthIn() > container.start())
        found = reader.frameFrom(container.start(), black);
    if (!found.frame)
        throw Failure(Text::tr("This video holds no picture to show."));
    const auto [upright, wanted] = sizes(*found.frame);
    if (!found.lastLookedAt)
        image = scaled(*found.frame, wanted);
    if (turn.mirrored)
        image = image.mirrored(true, false);
    if (turn.quarters != 0)
        image = image.transformed(QTransform().rotate(90.0 * turn.quarters));
    return { image, upright, dayMade(container.format(), container.stream()),
             durationOf(container.format(), container.stream()) };
}

} // namespace

} // namespace Decoders

OLVO_DECODER_MODULE(.video = &Decoders::decodeVideo)
