// A video's frame through FFmpeg's libraries: the containers of phones and cameras (MP4, QuickTime,
// Matroska, WebM, AVI), read through the device, one frame decoded and scaled to the size it is drawn at.
// Each read, the time taken and the memory of the frame are bounded, for videos from anywhere.
#include "DecoderModule.h"

#include "Failure.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QIODevice>
#include <QThread>
#include <QTransform>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avstring.h>
#include <libavutil/display.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace Decoders {

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(PictureLoader)
};

// The containers read, by FFmpeg's names for their demuxers: no other is ever probed.
constexpr char Containers[] = "mov,matroska,avi";

// The decoders of the videos that phones, cameras and the web make: a file naming another codec is refused
// instead of handed to a decoder few files ever reach.
constexpr char Codecs[] = "h264,hevc,mpeg4,msmpeg4,msmpeg4v2,h263,mpeg1video,mpeg2video,mjpeg,vp8,libvpx,vp9,"
                          "libvpx-vp9,av1,libdav1d,libaom-av1,prores,dvvideo,theora,rawvideo";

// Bounds on one video, whatever its file says: the packets read and frames decoded in search of the frame
// to show, and the time all of it may take.
constexpr int MostPackets = 4096;
constexpr int MostFrames = 600;
constexpr std::chrono::seconds MostTime(5);

// A frame whose brightest pixel is this dark is black: a fade from black, or the moment a camera starts.
constexpr int BlackBrightness = 40;

Failure unreadable(int error)
{
    char reason[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, reason, sizeof reason);
    // FFmpeg's English words are kept for the details.
    return Failure(Text::tr("This video cannot be read."), QString::fromUtf8(reason));
}

struct FormatDeleter
{
    void operator()(AVFormatContext *context) const { avformat_close_input(&context); }
};
struct InputDeleter
{
    void operator()(AVIOContext *input) const
    {
        av_freep(&input->buffer);
        avio_context_free(&input);
    }
};
struct CodecDeleter
{
    void operator()(AVCodecContext *codec) const { avcodec_free_context(&codec); }
};
struct FrameDeleter
{
    void operator()(AVFrame *frame) const { av_frame_free(&frame); }
};
struct PacketDeleter
{
    void operator()(AVPacket *packet) const { av_packet_free(&packet); }
};
struct ScalerDeleter
{
    void operator()(SwsContext *scaler) const { sws_freeContext(scaler); }
};
using FramePointer = std::unique_ptr<AVFrame, FrameDeleter>;

// Called by FFmpeg's libraries on the decoding thread between their steps: the video is no longer wanted,
// or has taken too long.
struct Stop
{
    const std::atomic<bool> *cancelled;
    std::chrono::steady_clock::time_point deadline;

    bool now() const
    {
        return (cancelled && cancelled->load()) || std::chrono::steady_clock::now() > deadline;
    }
    void throwIfNow() const
    {
        if (cancelled && cancelled->load())
            throw Failure(Text::tr("The picture is no longer wanted."));
        if (std::chrono::steady_clock::now() > deadline)
            throw Failure(Text::tr("This video takes too long to read."));
    }
};

int readFromDevice(void *device, uint8_t *buffer, int size)
{
    const qint64 got = static_cast<QIODevice *>(device)->read(reinterpret_cast<char *>(buffer), size);
    if (got < 0)
        return AVERROR(EIO);
    return got == 0 ? AVERROR_EOF : int(got);
}

int64_t seekInDevice(void *device, int64_t offset, int whence)
{
    auto *file = static_cast<QIODevice *>(device);
    switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
        return file->size();
    case SEEK_SET:
        break;
    case SEEK_CUR:
        offset += file->pos();
        break;
    case SEEK_END:
        offset += file->size();
        break;
    default:
        return -1;
    }
    return offset >= 0 && file->seek(offset) ? offset : -1;
}

// The turn, clockwise in quarters, and the mirroring that show the frames upright: from the display
// matrix, else from the older rotate tag.
struct Turn
{
    int quarters = 0;
    bool mirrored = false;
};

Turn turnOf(const AVStream &stream)
{
    Turn turn;
    double clockwise = 0;
    if (const auto *matrix = reinterpret_cast<const int32_t *>(
            av_stream_get_side_data(&stream, AV_PKT_DATA_DISPLAYMATRIX, nullptr))) {
        const double counterClockwise = av_display_rotation_get(matrix);
        if (std::isfinite(counterClockwise))
            clockwise = -counterClockwise;
        // A negative determinant mirrors as well as turns.
        turn.mirrored = double(matrix[0]) * matrix[4] - double(matrix[1]) * matrix[3] < 0;
    } else if (const AVDictionaryEntry *rotate = av_dict_get(stream.metadata, "rotate", nullptr, 0)) {
        clockwise = QByteArray(rotate->value).toDouble();
    }
    const long quarters = std::lround(clockwise / 90);
    turn.quarters = int(((quarters % 4) + 4) % 4);
    return turn;
}

// The day the video was made: Apple's creation date as the phone wrote it, in its own time zone, else the
// container's creation time, which is in UTC, on this computer's calendar.
std::optional<QDate> dayMade(const AVFormatContext &format, const AVStream &stream)
{
    if (const AVDictionaryEntry *local
        = av_dict_get(format.metadata, "com.apple.quicktime.creationdate", nullptr, 0)) {
        const QDate day = QDate::fromString(QString::fromLatin1(local->value).left(10), Qt::ISODate);
        if (day.isValid() && day.year() > 1970)
            return day;
    }
    const AVDictionaryEntry *created = av_dict_get(format.metadata, "creation_time", nullptr, 0);
    if (!created)
        created = av_dict_get(stream.metadata, "creation_time", nullptr, 0);
    if (!created)
        return std::nullopt;
    // "2024-07-14T10:15:00.000000Z": the seconds are all the day needs.
    QDateTime time = QDateTime::fromString(QString::fromLatin1(created->value).left(19), Qt::ISODate);
    time.setTimeSpec(Qt::UTC);
    // A muxer that knows no time writes 1904 or 1970.
    if (!time.isValid() || time.date().year() <= 1970)
        return std::nullopt;
    return time.toLocalTime().date();
}

std::optional<std::chrono::milliseconds> durationOf(const AVFormatContext &format, const AVStream &stream)
{
    if (format.duration > 0 && format.duration != AV_NOPTS_VALUE)
        return std::chrono::milliseconds(format.duration / (AV_TIME_BASE / 1000));
    if (stream.duration > 0 && stream.duration != AV_NOPTS_VALUE && stream.time_base.den > 0)
        return std::chrono::milliseconds(av_rescale_q(stream.duration, stream.time_base, { 1, 1000 }));
    return std::nullopt;
}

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

class FrameReader
{
public:
    FrameReader(QIODevice &file, const SizeCheck &check, const Stop &stop);

    struct Found
    {
        FramePointer frame; // none when the stream holds none from there
        bool lastLookedAt = false; // the frame last given to the test for black
    };
    /// The first frame from the time on (in the stream's time base) that is not black; the first black
    /// one when no other comes, the last one before it when the stream ends sooner.
    Found frameFrom(int64_t time, const std::function<bool(const AVFrame &)> &black);

    const AVFormatContext &format() const { return *m_format; }
    const AVStream &stream() const { return *m_stream; }
    int64_t start() const { return m_stream->start_time == AV_NOPTS_VALUE ? 0 : m_stream->start_time; }
    /// A tenth of the way in, in the stream's time base; the start when the duration is not known.
    int64_t aTenthIn() const;
    /// The frame's size, before the turn, checked against the memory bound whenever it changes.
    QSize checkedSize(const AVFrame &frame);
    /// What the decode holds at once for frames of the size.
    static qint64 heldForFrame(QSize size);

private:
    void openDecoder();

    const SizeCheck &m_check;
    const Stop &m_stop;
    std::unique_ptr<AVIOContext, InputDeleter> m_input;
    std::unique_ptr<AVFormatContext, FormatDeleter> m_format;
    AVStream *m_stream = nullptr;
    std::unique_ptr<AVCodecContext, CodecDeleter> m_codec;
    QSize m_checked;
    bool m_read = false; // packets were read: a new search goes back first
};

FrameReader::FrameReader(QIODevice &file, const SizeCheck &check, const Stop &stop)
    : m_check(check)
    , m_stop(stop)
{
    // What is wrong with a video reaches the user as the failure's reason, not as lines on the terminal.
    static const bool quiet = [] {
        av_log_set_level(AV_LOG_QUIET);
        return true;
    }();
    Q_UNUSED(quiet);
    constexpr int BufferSize = 64 * 1024;
    auto *buffer = static_cast<unsigned char *>(av_malloc(BufferSize));
    if (!buffer)
        throw unreadable(AVERROR(ENOMEM));
    m_input.reset(avio_alloc_context(buffer, BufferSize, 0, &file, readFromDevice, nullptr, seekInDevice));
    if (!m_input) {
        av_free(buffer);
        throw unreadable(AVERROR(ENOMEM));
    }
    AVFormatContext *format = avformat_alloc_context();
    if (!format)
        throw unreadable(AVERROR(ENOMEM));
    format->pb = m_input.get();
    format->flags |= AVFMT_FLAG_CUSTOM_IO;
    format->format_whitelist = av_strdup(Containers);
    format->codec_whitelist = av_strdup(Codecs);
    // The video is its one file: no reference to another file or address is ever followed.
    format->protocol_whitelist = av_strdup("none");
    format->io_open = [](AVFormatContext *, AVIOContext **, const char *, int, AVDictionary **) {
        return AVERROR(EPERM);
    };
    format->interrupt_callback = { [](void *stop) { return int(static_cast<const Stop *>(stop)->now()); },
                                   const_cast<Stop *>(&m_stop) };
    // avformat_open_input frees the context when it fails.
    if (const int error = avformat_open_input(&format, nullptr, nullptr, nullptr); error < 0) {
        m_stop.throwIfNow();
        throw unreadable(error);
    }
    m_format.reset(format);
    const int index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index < 0)
        throw Failure(Text::tr("This video holds no picture to show."));
    m_stream = format->streams[index];
    // Only the video's packets are read further.
    for (unsigned int other = 0; other < format->nb_streams; ++other) {
        if (int(other) != index)
            format->streams[other]->discard = AVDISCARD_ALL;
    }
    // Most containers say the frames' size; for the others the packets tell it.
    if (m_stream->codecpar->width <= 0 || m_stream->codecpar->height <= 0) {
        if (const int error = avformat_find_stream_info(format, nullptr); error < 0) {
            m_stop.throwIfNow();
            throw unreadable(error);
        }
    }
    openDecoder();
}

void FrameReader::openDecoder()
{
    const AVCodecParameters &parameters = *m_stream->codecpar;
    const QSize stored(parameters.width, parameters.height);
    if (stored.isEmpty())
        throw Failure(Text::tr("This video holds no picture to show."));
    m_check(stored, heldForFrame(stored));
    m_checked = stored;
    const AVCodec *decoder = avcodec_find_decoder(parameters.codec_id);
    if (!decoder || !av_match_list(decoder->name, Codecs, ','))
        throw Failure(Text::tr("This video's codec cannot be shown."));
    m_codec.reset(avcodec_alloc_context3(decoder));
    if (!m_codec)
        throw unreadable(AVERROR(ENOMEM));
    if (const int error = avcodec_parameters_to_context(m_codec.get(), &parameters); error < 0)
        throw unreadable(error);
    // The decoder allocates nothing much larger than the frame checked (its scratch rows and padding are
    // wider), even when the stream changes its size; each frame's own size is checked when it comes.
    m_codec->max_pixels = qint64(stored.width()) * stored.height() * 2 + (1 << 20);
    m_codec->thread_count = std::clamp(QThread::idealThreadCount(), 1, 4);
    // Slices share a frame between the cores without holding frames back: decoding frames side by side
    // made the frame a tenth of the way in come no sooner here, and took a frame's memory more per core.
    m_codec->thread_type = FF_THREAD_SLICE;
    m_codec->pkt_timebase = m_stream->time_base;
    // Frames that no other frame refers to are passed over on the way to the one shown: from a key frame
    // to a tenth of the way in, a phone's video has a dozen of them. The frame shown is the first kept from
    // there on, a frame or two later at most.
    m_codec->skip_frame = AVDISCARD_NONREF;
    if (const int error = avcodec_open2(m_codec.get(), decoder, nullptr); error < 0)
        throw unreadable(error);
}

int64_t FrameReader::aTenthIn() const
{
    if (m_stream->duration > 0 && m_stream->duration != AV_NOPTS_VALUE)
        return start() + m_stream->duration / 10;
    if (m_format->duration > 0 && m_format->duration != AV_NOPTS_VALUE)
        return start()
            + av_rescale_q(m_format->duration / 10, AVRational { 1, AV_TIME_BASE }, m_stream->time_base);
    return start();
}

// Two counts of bytes held at once, never past what 64 bits hold.
qint64 heldTogether(qint64 one, qint64 other)
{
    return one > std::numeric_limits<qint64>::max() - other ? std::numeric_limits<qint64>::max()
                                                            : one + other;
}

qint64 FrameReader::heldForFrame(QSize size)
{
    // The frame shown, and the frames it is decoded from: the decoder keeps up to eight at this size, at most
    // two bytes a sample for ten bits, with chroma at a quarter.
    constexpr qint64 ReferenceFrames = 8;
    constexpr qint64 BytesAPixel = 4 + ReferenceFrames * 3;
    // A stream may claim two sides of two billion: their pixels fit in 64 bits, their bytes may not.
    const qint64 pixels = qint64(size.width()) * size.height();
    return pixels > std::numeric_limits<qint64>::max() / BytesAPixel ? std::numeric_limits<qint64>::max()
                                                                     : pixels * BytesAPixel;
}

QSize FrameReader::checkedSize(const AVFrame &frame)
{
    const QSize size(frame.width, frame.height);
    if (size != m_checked) {
        m_check(size, heldForFrame(size));
        m_checked = size;
    }
    return size;
}

FrameReader::Found FrameReader::frameFrom(int64_t time, const std::function<bool(const AVFrame &)> &black)
{
    // A seek that fails leaves the file where it was: the frames then come from there, or from its start
    // when the search began there.
    if ((time > start() || m_read)
        && av_seek_frame(m_format.get(), m_stream->index, time, AVSEEK_FLAG_BACKWARD) < 0 && time <= start())
        av_seek_frame(m_format.get(), -1, 0, AVSEEK_FLAG_BYTE);
    m_read = true;
    avcodec_flush_buffers(m_codec.get());
    const std::unique_ptr<AVPacket, PacketDeleter> packet(av_packet_alloc());
    FramePointer frame(av_frame_alloc());
    FramePointer kept; // the first black frame from the time on, else the last frame before it
    bool keptIsBlack = false;
    if (!packet || !frame)
        throw unreadable(AVERROR(ENOMEM));
    int packets = 0;
    int frames = 0;
    bool ended = false;
    while (frames < MostFrames) {
        m_stop.throwIfNow();
        if (!ended) {
            const int read
                = packets++ < MostPackets ? av_read_frame(m_format.get(), packet.get()) : AVERROR_EOF;
            if (read < 0) {
                m_stop.throwIfNow();
                // The end, or a file cut short: what the decoder holds still comes out.
                ended = true;
                avcodec_send_packet(m_codec.get(), nullptr);
            } else if (packet->stream_index != m_stream->index) {
                av_packet_unref(packet.get());
                continue;
            } else {
                // A broken packet is passed over, as players do; the frames after it may still decode.
                avcodec_send_packet(m_codec.get(), packet.get());
                av_packet_unref(packet.get());
            }
        }
        int received = 0;
        while ((received = avcodec_receive_frame(m_codec.get(), frame.get())) == 0) {
            ++frames;
            checkedSize(*frame);
            const int64_t at = frame->best_effort_timestamp;
            if (at != AV_NOPTS_VALUE && at < time) {
                if (!keptIsBlack) {
                    kept = std::exchange(frame, FramePointer(av_frame_alloc()));
                    if (!frame)
                        throw unreadable(AVERROR(ENOMEM));
                }
                continue;
            }
            if (!black(*frame))
                return { std::move(frame), true };
            if (!keptIsBlack) {
                kept = std::exchange(frame, FramePointer(av_frame_alloc()));
                keptIsBlack = true;
                if (!frame)
                    throw unreadable(AVERROR(ENOMEM));
            }
        }
        // Drained to the end, or the decoder fails to: nothing more comes.
        if (ended)
            break;
    }
    return { std::move(kept), false };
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
    FrameReader reader(file, check, stop);
    const Turn turn = turnOf(reader.stream());
    const AVRational sampleAspect = reader.stream().codecpar->sample_aspect_ratio;
    // The sizes of a frame: its own upright, and the one it is scaled to before it is turned.
    const auto sizes = [&](const AVFrame &frame) {
        const QSize shown = shownSize(frame.width, frame.height, sampleAspect);
        const QSize upright = turn.quarters % 2 ? shown.transposed() : shown;
        if (upright != shown)
            check(upright,
                  heldTogether(FrameReader::heldForFrame(QSize(frame.width, frame.height)),
                               pictureBytes(upright)));
        else if (shown.width() != frame.width)
            check(shown,
                  heldTogether(FrameReader::heldForFrame(QSize(frame.width, frame.height)),
                               pictureBytes(shown)));
        const QSize wanted = PreviewFit::decodeSize(upright, target).expandedTo(QSize(1, 1));
        return std::pair { upright, turn.quarters % 2 ? wanted.transposed() : wanted };
    };
    QImage image;
    const auto black = [&](const AVFrame &frame) {
        image = scaled(frame, sizes(frame).second);
        return isBlack(image);
    };
    FrameReader::Found found = reader.frameFrom(reader.aTenthIn(), black);
    // A duration that says more than the file holds: the frames from the start, then.
    if (!found.frame && reader.aTenthIn() > reader.start())
        found = reader.frameFrom(reader.start(), black);
    if (!found.frame)
        throw Failure(Text::tr("This video holds no picture to show."));
    const auto [upright, wanted] = sizes(*found.frame);
    if (!found.lastLookedAt)
        image = scaled(*found.frame, wanted);
    if (turn.mirrored)
        image = image.mirrored(true, false);
    if (turn.quarters != 0)
        image = image.transformed(QTransform().rotate(90.0 * turn.quarters));
    return { image, upright, dayMade(reader.format(), reader.stream()),
             durationOf(reader.format(), reader.stream()) };
}

} // namespace

} // namespace Decoders

OLVO_DECODER_MODULE(.video = &Decoders::decodeVideo)
