#pragma once

#include "Decoders.h"
#include "VideoContainer.h"

#include <QSize>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <functional>
#include <memory>

// The frames of a video's stream, decoded one after another from a time on, in search of the frame to
// show. Each read, each frame decoded and the memory of each frame's size are bounded. Runs on the
// decoding thread.
namespace Decoders::Video {

struct FrameDeleter
{
    void operator()(AVFrame *frame) const { av_frame_free(&frame); }
};
using FramePointer = std::unique_ptr<AVFrame, FrameDeleter>;

class VideoFrameReader
{
public:
    /// Opens the stream's decoder; throws Failure when its codec is not one shown or its frames are too
    /// large.
    VideoFrameReader(VideoContainer &container, const SizeCheck &check, const Stop &stop);

    struct Found
    {
        FramePointer frame; // none when the stream holds none from there
        bool lastLookedAt = false; // the frame last given to the test for black
    };
    /// The first frame from the time on (in the stream's time base) that is not black; the first black
    /// one when no other comes, the last one before it when the stream ends sooner.
    Found frameFrom(int64_t time, const std::function<bool(const AVFrame &)> &black);

    /// The frame's size, before the turn, checked against the memory bound whenever it changes.
    QSize checkedSize(const AVFrame &frame);
    /// What the decode holds at once for frames of the size.
    static qint64 heldForFrame(QSize size);

private:
    struct CodecDeleter
    {
        void operator()(AVCodecContext *codec) const { avcodec_free_context(&codec); }
    };

    VideoContainer &m_container;
    const SizeCheck &m_check;
    const Stop &m_stop;
    std::unique_ptr<AVCodecContext, CodecDeleter> m_codec;
    QSize m_checked;
    bool m_read = false; // packets were read: a new search goes back first
};

} // namespace Decoders::Video
