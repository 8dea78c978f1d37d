#pragma once

#include "Picture.h"
#include "PictureCache.h"
#include "PictureLoader.h"
#include "PreviewFit.h"
#include "Region.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

/// Decodes pictures on one worker thread: the photo to show now first, then a region of the photo on screen
/// that the user looks at closer, then the ones the user is likely to see next. Its methods run on the thread
/// that made it (the window's); only the decoding runs on the worker, and a decode no longer wanted stops
/// reading its file at once.
class DecodeWorker : public QObject
{
    Q_OBJECT

public:
    explicit DecodeWorker(qint64 cacheBytes = 64 * 1024 * 1024, QObject *parent = nullptr);
    ~DecodeWorker() override;

    /// Asks for the picture at the path, to show now. The file is opened here, once: one that cannot be
    /// opened fails at once, and the worker decodes this very file. A picture decoded ahead from it is
    /// returned at once; otherwise the decode is waited for up to the grace period. When it is not ready by
    /// then, none is returned and the picture comes later through pictureDecoded, or its failure through
    /// decodeFailed. Throws Failure for a file that cannot be opened, or a decode that fails in the grace.
    std::optional<Picture> request(const QByteArray &path, const PreviewFit::DecodeTarget &target,
                                   std::chrono::milliseconds grace);

    /// The small preview that the file asked for last with request() holds, read from the file opened there
    /// while the worker decodes it; none when it holds none, or the path is not the one asked for last.
    std::optional<Picture> embeddedPreview(const QByteArray &path) const;

    /// Waits up to the grace period for the picture asked for last with request(), without opening its file
    /// again. None when it is not ready by then; throws Failure when its decode failed meanwhile.
    std::optional<Picture> wait(const QByteArray &path, const PreviewFit::DecodeTarget &target,
                                std::chrono::milliseconds grace);

    /// Decodes these pictures ahead, first to last, in place of what was waiting to be decoded; a photo
    /// asked for to be shown stays first.
    void prefetch(const QList<QByteArray> &paths, const PreviewFit::DecodeTarget &target);

    /// Decodes a region of the photo on screen sharp (see PictureFile::decodeRegion), from the file that
    /// request() opened when it is that photo: after a photo asked for to be shown, before the photos
    /// ahead, and without calling off the decode under way. It takes the place of the region asked for
    /// before, which is called off; asking for another photo to show calls it off too. It goes before the
    /// whole photo (decodeWhole()), whose decode under way starts again after it, once: none is asked for
    /// while the whole photo put off so is on its way, or is decoded and being halved. A region that the
    /// one decoded before covers, read at the same reduction, is cut from it alongside whatever is decoded.
    void decodeRegion(const QByteArray &path, const PreviewZoom::Region &region);
    /// Decodes a region of the photo on screen that the view is likely to ask for next, after the region
    /// asked for and before the photos ahead, in place of the one asked ahead before. Asked for with
    /// decodeRegion() meanwhile, it goes on; another region asked for calls it off. None while the whole
    /// photo is being decoded, or is decoded: it serves every view; but one cut from the region before, or,
    /// while the whole photo put off for a region is decoded again, one read at a finer reduction than that
    /// region, which puts it off once more.
    void decodeRegionAhead(const QByteArray &path, const PreviewZoom::Region &region);
    /// Calls off the region asked for, if it has not come yet.
    void callOffRegion();
    /// Decodes the whole of the photo on screen at its own size, with its halves, once nothing else waits:
    /// a photo held so is zoomed without a decode. Only a JPEG, whose regions are otherwise decoded one by
    /// one; asking for another photo to show calls it off.
    void decodeWhole(const QByteArray &path, QSize size);

    /// True while the worker has something to do or is doing it.
    bool busy();
    const PictureCache &cache() const { return m_cache; }

signals:
    /// A picture is decoded (emitted on the window's thread).
    void pictureDecoded(const QByteArray &path, const PreviewFit::DecodeTarget &target,
                        const Picture &picture);
    /// A region asked for with decodeRegion() is decoded (emitted on the window's thread); its failure is
    /// never told.
    void regionDecoded(const QByteArray &path, const PreviewZoom::Region &asked,
                       const PictureLoader::DecodedRegion &region);
    /// The whole photo asked for with decodeWhole() is decoded (emitted on the window's thread), with its
    /// pixels halved, halved again... down to an eighth; its failure is never told.
    void wholeDecoded(const QByteArray &path, const PictureLoader::DecodedRegion &whole,
                      const QList<QImage> &halves);
    /// A picture asked for with request() could not be decoded (emitted on the window's thread).
    void decodeFailed(const QByteArray &path, const QString &message, const QString &details);

private:
    struct Job
    {
        QByteArray path;
        PreviewFit::DecodeTarget target;
        bool wanted = false; // asked for to be shown: its failure is reported
        // The file request() opened, for the worker to decode; none for a photo decoded ahead.
        std::optional<PictureLoader::PictureFile> file = std::nullopt;
        std::optional<PreviewZoom::Region> region = std::nullopt; // a region of the photo on screen
        bool whole = false; // the region is the whole photo on screen, to be held while it is there
        bool ahead = false; // the region is the one the view is likely to ask for next
        bool putOff = false; // the whole photo, decoded again after a region asked for while it was decoded
        // The region decoded before, which covers this one at the reduction it is read at: it is cut from it.
        std::optional<PictureLoader::DecodedRegion> from = std::nullopt;
        std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);
        // The whole photo is decoded and only its halves are being made.
        std::shared_ptr<std::atomic<bool>> halving = std::make_shared<std::atomic<bool>>(false);
        bool sameAs(const QByteArray &otherPath, const PreviewFit::DecodeTarget &otherTarget) const
        {
            return !region && path == otherPath && target == otherTarget;
        }
        bool sameRegion(const QByteArray &otherPath, const PreviewZoom::Region &otherRegion) const
        {
            return region && *region == otherRegion && path == otherPath;
        }
    };
    struct Result
    {
        Job job;
        std::optional<Picture> picture; // none when the file could not be decoded
        std::optional<PictureLoader::DecodedRegion> region; // for a region, instead of the picture
        QList<QImage> halves; // for the whole photo: its pixels halved, halved again...
        QString failure;
        QString failureDetails; // the library's own words
    };

    /// Runs a worker thread over its queue: the first decodes, the second cuts a region from the one decoded
    /// before while the first decodes.
    void serve(std::deque<Job> &queue, std::condition_variable &wake, std::optional<Job> &current);
    /// Cuts the region from the one decoded before, alongside what the worker decodes, when that one covers
    /// it at the reduction it is read at; false when it does not. The mutex is held.
    bool cutAlongside(const QByteArray &path, const PreviewZoom::Region &region, bool ahead);
    /// Decodes the job on the thread that runs it, the mutex not held.
    static Result decoded(const Job &job);
    /// Hands the result over to the window's thread unless it was called off; the mutex is held.
    void handOver(Result &&result);
    void collectResults();
    /// True when the region is cut from the one read before; the mutex is held.
    bool canCut(const QByteArray &path, const PreviewZoom::Region &region) const;
    /// Calls off the regions asked for but the one given, and but those asked for ahead when told; the
    /// mutex is held.
    void callOffRegionsBut(const QByteArray &path, const std::optional<PreviewZoom::Region> &kept,
                           bool keepAhead = false);
    /// Calls off the decodes of a whole photo but the one of the path; the mutex is held.
    void callOffWholeBut(const QByteArray &path);

    PictureCache m_cache;
    QByteArray m_requestedPath; // the photo asked for last with request(), and its file opened there
    std::optional<PictureLoader::PictureFile> m_requestedFile;
    // The last region decoded of it, read by libjpeg: the next regions may be cut from it.
    std::optional<PictureLoader::DecodedRegion> m_regionRead;

    std::mutex m_mutex;
    std::condition_variable m_wakeWorker;
    std::condition_variable m_jobFinished;
    std::deque<Job> m_queue;
    std::optional<Job> m_current;
    std::vector<Result> m_results;
    // The regions to cut alongside what the worker decodes, and the one being cut.
    std::deque<Job> m_alongsideQueue;
    std::optional<Job> m_alongside;
    std::condition_variable m_wakeAlongside;
    bool m_stopping = false;
    std::thread m_worker; // the threads: started last, stopped first
    std::thread m_alongsideWorker;
};
