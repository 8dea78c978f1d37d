#include "VideoFrameReader.h"

#include <QCoreApplication>
#include <QThread>

extern "C" {
#include <libavutil/avstring.h>
}

#include <algorithm>
#include <limits>

namespace Decoders::Video {

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(PictureLoader)
};

// Bounds on one video, whatever its file says: the packets read and frames decoded in search of the frame
// to show.
constexpr int MostPackets = 4096;
constexpr int MostFrames = 600;

struct PacketDeleter
{
    void operator()(AVPacket *packet) const { av_packet_free(&packet); }
};

} // namespace

VideoFrameReader::VideoFrameReader(VideoContainer &container, const SizeCheck &check, const Stop &stop)
    : m_container(container)
    , m_check(check)
    , m_stop(stop)
{
    const AVCodecParameters &parameters = *m_container.stream().codecpar;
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
    m_codec->pkt_timebase = m_container.stream().time_base;
    // Frames that no other frame refers to are passed over on the way to the one shown: from a key frame
    // to a tenth of the way in, a phone's video has a dozen of them. The frame shown is the first kept from
    // there on, a frame or two later at most.
    m_codec->skip_frame = AVDISCARD_NONREF;
    if (const int error = avcodec_open2(m_codec.get(), decoder, nullptr); error < 0)
        throw unreadable(error);
}

qint64 VideoFrameReader::heldForFrame(QSize size)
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

QSize VideoFrameReader::checkedSize(const AVFrame &frame)
{
    const QSize size(frame.width, frame.height);
    if (size != m_checked) {
        m_check(size, heldForFrame(size));
        m_checked = size;
    }
    return size;
}

VideoFrameReader::Found VideoFrameReader::frameFrom(int64_t time,
                                                    const std::function<bool(const AVFrame &)> &black)
{
    // A seek that fails leaves the file where it was: the frames then come from there, or from its start
    // when the search began there.
    if ((time > m_container.start() || m_read)
        && av_seek_frame(&m_container.format(), m_container.stream().index, time, AVSEEK_FLAG_BACKWARD) < 0
        && time <= m_container.start())
        av_seek_frame(&m_container.format(), -1, 0, AVSEEK_FLAG_BYTE);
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
                = packets++ < MostPackets ? av_read_frame(&m_container.format(), packet.get()) : AVERROR_EOF;
            if (read < 0) {
                m_stop.throwIfNow();
                // The end, or a file cut short: what the decoder holds still comes out.
                ended = true;
                avcodec_send_packet(m_codec.get(), nullptr);
            } else if (packet->stream_index != m_container.stream().index) {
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

} // namespace Decoders::Video
