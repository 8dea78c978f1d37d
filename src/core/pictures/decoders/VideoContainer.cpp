#include "VideoContainer.h"

#include <QCoreApplication>
#include <QDateTime>

extern "C" {
#include <libavutil/display.h>
}

#include <cmath>

namespace Decoders::Video {

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(PictureLoader)
};

// The containers read, by FFmpeg's names for their demuxers: no other is ever probed.
constexpr char Containers[] = "mov,matroska,avi";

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

} // namespace

Failure unreadable(int error)
{
    char reason[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, reason, sizeof reason);
    // FFmpeg's English words are kept for the details.
    return Failure(Text::tr("This video cannot be read."), QString::fromUtf8(reason));
}

void Stop::throwIfNow() const
{
    if (cancelled && cancelled->load())
        throw Failure(Text::tr("The picture is no longer wanted."));
    if (std::chrono::steady_clock::now() > deadline)
        throw Failure(Text::tr("This video takes too long to read."));
}

VideoContainer::VideoContainer(QIODevice &file, const Stop &stop)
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
                                   const_cast<Stop *>(&stop) };
    // avformat_open_input frees the context when it fails.
    if (const int error = avformat_open_input(&format, nullptr, nullptr, nullptr); error < 0) {
        stop.throwIfNow();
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
            stop.throwIfNow();
            throw unreadable(error);
        }
    }
}

int64_t VideoContainer::aTenthIn() const
{
    if (m_stream->duration > 0 && m_stream->duration != AV_NOPTS_VALUE)
        return start() + m_stream->duration / 10;
    if (m_format->duration > 0 && m_format->duration != AV_NOPTS_VALUE)
        return start()
            + av_rescale_q(m_format->duration / 10, AVRational { 1, AV_TIME_BASE }, m_stream->time_base);
    return start();
}

// From the display matrix, else from the older rotate tag.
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

} // namespace Decoders::Video
