/*
 * Decodes pictures ahead on one worker thread, with all shared state under one mutex. prefetch
 * fills the queue, and the worker moves one job at a time into m_current and puts its outcome in
 * m_results. A queued call to collectResults then moves the decoded pictures into the cache on the
 * owner's thread and announces them. picture() first waits out a matching job in progress, then
 * takes the picture from the cache or decodes it on the spot.
 */
#include "PicturePreloader.h"

#include "PictureLoader.h"

PicturePreloader::PicturePreloader(qint64 cacheBytes, QObject *parent)
    : QObject(parent)
    , m_cache(cacheBytes)
    , m_worker([this] { work(); })
{
}

PicturePreloader::~PicturePreloader()
{
    {
        const std::lock_guard lock(m_mutex);
        // A decode already in progress still runs to its end, and join waits for it.
        m_stopping = true;
        m_queue.clear();
    }
    m_wakeWorker.notify_all();
    m_worker.join();
}

// The worker thread: decodes one job at a time and hands the result back to the window's thread.
void PicturePreloader::work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wakeWorker.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_stopping)
            return;
        const Job job = m_queue.front();
        m_queue.pop_front();
        // Set under the lock so that picture() and prefetch can see which job is in progress.
        m_current = job;
        lock.unlock();

        std::optional<Picture> picture;
        try {
            picture = PictureLoader::load(job.path, job.target);
        } catch (...) {
            // Dropped here: the file is decoded again when it is shown, and that decode reports the failure.
        }

        lock.lock();
        m_current.reset();
        m_results.push_back({ job, std::move(picture) });
        m_jobFinished.notify_all();
        // The call is queued, so collectResults runs on the object's thread rather than the
        // worker's; a call that finds m_results already emptied does nothing.
        QMetaObject::invokeMethod(this, &PicturePreloader::collectResults, Qt::QueuedConnection);
    }
}

void PicturePreloader::collectResults()
{
    std::vector<Result> results;
    {
        const std::lock_guard lock(m_mutex);
        results.swap(m_results);
    }
    for (const Result &result : results) {
        if (!result.picture)
            continue;
        m_cache.insert(result.job.path, result.job.target, *result.picture);
        emit pictureDecoded(result.job.path, result.job.target, *result.picture);
    }
}

Picture PicturePreloader::picture(const QByteArray &path, const PreviewFit::DecodeTarget &target)
{
    PictureLoader::PictureFile file(path);
    const Job job { path, target };
    {
        // When the worker is decoding this very picture, waiting for it is quicker than starting over.
        std::unique_lock lock(m_mutex);
        // This waits only while the worker decodes exactly this path and target; a different job
        // in progress does not hold it up.
        m_jobFinished.wait(lock, [&] { return m_current != job; });
        std::erase(m_queue, job);
    }
    collectResults();
    if (const std::optional<Picture> ready = m_cache.find(path, file.identity(), target))
        return *ready;
    return file.decode(target);
}

void PicturePreloader::prefetch(const QList<QByteArray> &paths, const PreviewFit::DecodeTarget &target)
{
    collectResults();
    {
        const std::lock_guard lock(m_mutex);
        m_queue.clear();
        for (const QByteArray &path : paths) {
            const Job job { path, target };
            if (!m_cache.holds(path, target) && m_current != job)
                m_queue.push_back(job);
        }
    }
    m_wakeWorker.notify_one();
}

bool PicturePreloader::busy()
{
    const std::lock_guard lock(m_mutex);
    return m_current.has_value() || !m_queue.empty() || !m_results.empty();
}
