#pragma once

#include "Failure.h"

#include <QDate>
#include <QIODevice>

extern "C" {
#include <libavformat/avformat.h>
}

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>

// A video's container opened through FFmpeg's libraries and read through the device: only the containers
// and codecs of phones, cameras and the web, no other file or address ever followed, the video stream
// chosen; and what the container says of the video (its turn, the day it was made, how long it plays).
// Runs on the decoding thread.
namespace Decoders::Video {

/// The decoders of the videos that phones, cameras and the web make: a file naming another codec is refused
/// instead of handed to a decoder few files ever reach.
inline constexpr char Codecs[]
    = "h264,hevc,mpeg4,msmpeg4,msmpeg4v2,h263,mpeg1video,mpeg2video,mjpeg,vp8,libvpx,vp9,"
      "libvpx-vp9,av1,libdav1d,libaom-av1,prores,dvvideo,theora,rawvideo";

/// "This video cannot be read.", with FFmpeg's words for the error.
Failure unreadable(int error);

/// Called by FFmpeg's libraries on the decoding thread between their steps: the video is no longer wanted,
/// or has taken too long.
struct Stop
{
    const std::atomic<bool> *cancelled;
    std::chrono::steady_clock::time_point deadline;

    bool now() const
    {
        return (cancelled && cancelled->load()) || std::chrono::steady_clock::now() > deadline;
    }
    /// Throws the failure that says which.
    void throwIfNow() const;
};

/// The container, open, with its one video stream; the other streams' packets are never read.
class VideoContainer
{
public:
    /// Throws Failure when the file is no container read here, or holds no video stream.
    VideoContainer(QIODevice &file, const Stop &stop);

    AVFormatContext &format() { return *m_format; }
    const AVFormatContext &format() const { return *m_format; }
    const AVStream &stream() const { return *m_stream; }
    /// The stream's first time, in its time base.
    int64_t start() const { return m_stream->start_time == AV_NOPTS_VALUE ? 0 : m_stream->start_time; }
    /// A tenth of the way in, in the stream's time base; the start when the duration is not known.
    int64_t aTenthIn() const;

private:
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

    std::unique_ptr<AVIOContext, InputDeleter> m_input;
    std::unique_ptr<AVFormatContext, FormatDeleter> m_format;
    AVStream *m_stream = nullptr;
};

/// The turn, clockwise in quarters, and the mirroring that show the frames upright.
struct Turn
{
    int quarters = 0;
    bool mirrored = false;
};
Turn turnOf(const AVStream &stream);

/// The day the video was made, when the container says.
std::optional<QDate> dayMade(const AVFormatContext &format, const AVStream &stream);

/// How long the video plays, when the container says.
std::optional<std::chrono::milliseconds> durationOf(const AVFormatContext &format, const AVStream &stream);

} // namespace Decoders::Video
