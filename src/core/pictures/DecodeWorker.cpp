#include "DecodeWorker.h"

#include "Failure.h"

#include <QCoreApplication>

namespace {

// The texts the user reads, for translation.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(DecodeWorker)
};

} // namespace

DecodeWorker::DecodeWorker(qint64 cacheBytes, QObject *parent)
    : QObject(parent)
    , m_cache(cacheBytes)
    , m_worker([this] { work(); })
{
}

DecodeWorker::~DecodeWorker()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_queue.clear();
        // The decode under way stops reading its file: closing the window does not wait for it.
        if (m_current)
            *m_current->cancelled = true;
    }
    m_wakeWorker.notify_all();
    m_worker.join();
}

// The worker thread: decodes one job at a time and hands the result back to the window's thread.
void DecodeWorker::work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wakeWorker.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_stopping)
            return;
        const Job job = m_queue.front();
        m_queue.pop_front();
        m_current = job;
        lock.unlock();

        Result result { job, std::nullopt, {} };
        result.job.file.reset(); // the result holds no file open
        try {
            // A photo to show comes with the file that request() opened; one decoded ahead is opened here.
            const PictureLoader::PictureFile file
                = job.file ? *job.file : PictureLoader::PictureFile(job.path);
            result.picture = file.decode(job.target, job.cancelled.get());
        } catch (const Failure &failure) {
            result.failure = failure.message();
        } catch (const std::bad_alloc &) {
            result.failure = Text::tr("Out of memory");
        } catch (...) {
            result.failure = Text::tr("Unknown error");
        }

        lock.lock();
        result.job.wanted = m_current->wanted; // may have been asked for meanwhile
        m_current.reset();
        // A decode that was called off is dropped: nobody wants it, and its failure says nothing.
        if (!*job.cancelled) {
            m_results.push_back(std::move(result));
            QMetaObject::invokeMethod(this, &DecodeWorker::collectResults, Qt::QueuedConnection);
        }
        m_jobFinished.notify_all();
    }
}

void DecodeWorker::collectResults()
{
    std::vector<Result> results;
    {
        const std::lock_guard lock(m_mutex);
        results.swap(m_results);
    }
    for (const Result &result : results) {
        if (result.picture) {
            m_cache.insert(result.job.path, result.job.target, *result.picture);
            emit pictureDecoded(result.job.path, result.job.target, *result.picture);
        } else if (result.job.wanted) {
            emit decodeFailed(result.job.path, result.failure);
        }
    }
}

std::optional<Picture> DecodeWorker::request(const QByteArray &path, const PreviewFit::DecodeTarget &target,
                                             std::chrono::milliseconds grace)
{
    m_requestedFile.reset();
    const PictureLoader::PictureFile file(path);
    m_requestedPath = path;
    m_requestedFile = file;
    collectResults();
    if (const std::optional<Picture> ready = m_cache.find(path, file.identity(), target))
        return *ready;
    {
        const std::lock_guard lock(m_mutex);
        // The user moved on: a decode under way of another photo is called off, unless it is this one.
        if (m_current && !m_current->sameAs(path, target))
            *m_current->cancelled = true;
        std::erase_if(m_queue, [&](const Job &job) { return job.sameAs(path, target); });
        if (m_current && m_current->sameAs(path, target) && !*m_current->cancelled)
            m_current->wanted = true;
        else
            m_queue.push_front({ path, target, true, file });
    }
    m_wakeWorker.notify_one();
    return wait(path, target, grace);
}

std::optional<Picture> DecodeWorker::embeddedPreview(const QByteArray &path) const
{
    // Read on this thread while the worker reads the same opened file: each with a position of its own.
    if (!m_requestedFile || path != m_requestedPath)
        return std::nullopt;
    return m_requestedFile->embeddedPreview();
}

std::optional<Picture> DecodeWorker::wait(const QByteArray &path, const PreviewFit::DecodeTarget &target,
                                          std::chrono::milliseconds grace)
{
    std::unique_lock lock(m_mutex);
    const auto found = [&] {
        return std::find_if(m_results.begin(), m_results.end(),
                            [&](const Result &result) { return result.job.sameAs(path, target); });
    };
    if (!m_jobFinished.wait_for(lock, grace, [&] { return found() != m_results.end(); }))
        return std::nullopt;
    const auto at = found();
    Result result = std::move(*at);
    m_results.erase(at);
    lock.unlock();
    if (!result.picture)
        throw Failure(result.failure);
    m_cache.insert(path, target, *result.picture);
    return result.picture;
}

void DecodeWorker::prefetch(const QList<QByteArray> &paths, const PreviewFit::DecodeTarget &target)
{
    collectResults();
    {
        const std::lock_guard lock(m_mutex);
        std::erase_if(m_queue, [](const Job &job) { return !job.wanted; });
        const bool currentWanted = m_current
            && (m_current->wanted || std::any_of(paths.begin(), paths.end(), [&](const QByteArray &path) {
                                       return m_current->sameAs(path, target);
                                   }));
        if (m_current && !currentWanted)
            *m_current->cancelled = true;
        for (const QByteArray &path : paths) {
            // Nothing twice: not what is held, decoding, or waiting to be shown.
            const bool underWay = (m_current && m_current->sameAs(path, target) && !*m_current->cancelled)
                || std::any_of(m_queue.begin(), m_queue.end(),
                               [&](const Job &job) { return job.sameAs(path, target); });
            if (!m_cache.holds(path, target) && !underWay)
                m_queue.push_back({ path, target });
        }
    }
    m_wakeWorker.notify_one();
}

bool DecodeWorker::busy()
{
    const std::lock_guard lock(m_mutex);
    return m_current.has_value() || !m_queue.empty() || !m_results.empty();
}
