#pragma once

#include "Picture.h"
#include "PictureCache.h"
#include "PreviewFit.h"

#include <QByteArray>
#include <QList>
#include <QObject>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

/// Decodes pictures ahead on one worker thread, so that the photo shown next is ready when it is asked
/// for. Its methods run on the thread that made it (the window's); only the decoding runs on the worker.
class PicturePreloader : public QObject
{
    Q_OBJECT

public:
    explicit PicturePreloader(qint64 cacheBytes = 64 * 1024 * 1024, QObject *parent = nullptr);
    ~PicturePreloader() override;

    /// The picture at the path, for showing now. The file is opened now, so it fails exactly as a
    /// decode on the spot would; a picture decoded ahead is used only when it came from this very file.
    Picture picture(const QByteArray &path, const PreviewFit::DecodeTarget &target);

    /// Decodes these pictures ahead, first to last, in place of what was waiting to be decoded.
    void prefetch(const QList<QByteArray> &paths, const PreviewFit::DecodeTarget &target);

    /// True while the worker has something to do or is doing it.
    bool busy();
    const PictureCache &cache() const { return m_cache; }

signals:
    /// A picture decoded ahead is ready (emitted on the window's thread).
    void pictureDecoded(const QByteArray &path, const PreviewFit::DecodeTarget &target,
                        const Picture &picture);

private:
    struct Job
    {
        QByteArray path;
        PreviewFit::DecodeTarget target;
        bool operator==(const Job &) const = default;
    };
    struct Result
    {
        Job job;
        std::optional<Picture> picture; // none when the file could not be decoded
    };

    void work();
    void collectResults();

    PictureCache m_cache;

    std::mutex m_mutex;
    std::condition_variable m_wakeWorker;
    std::condition_variable m_jobFinished;
    std::deque<Job> m_queue;
    std::optional<Job> m_current;
    std::vector<Result> m_results;
    bool m_stopping = false;
    std::thread m_worker; // started last, stopped first
};
