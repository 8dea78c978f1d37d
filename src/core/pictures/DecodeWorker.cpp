#include "DecodeWorker.h"

#include "Failure.h"

#include <QCoreApplication>

namespace {

// The texts the user reads, for translation.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(DecodeWorker)
};

// How far the whole photo is halved: a fitted photo is drawn from an eighth of a camera's pixels or less.
constexpr int Halvings = 3;

// Made on the worker: halving 24 megapixels takes the window's thread a tenth of a second.
QList<QImage> halvesOf(const QImage &image, const std::atomic<bool> &cancelled)
{
    QList<QImage> halves;
    for (const QImage *larger = &image; halves.size() < Halvings && !cancelled; larger = &halves.last()) {
        if (larger->width() < 2 || larger->height() < 2)
            break;
        halves.append(larger->scaled(larger->size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    return halves;
}

} // namespace

DecodeWorker::DecodeWorker(qint64 cacheBytes, QObject *parent)
    : QObject(parent)
    , m_cache(cacheBytes)
    , m_worker([this] { serve(m_queue, m_wakeWorker, m_current); })
    , m_alongsideWorker([this] { serve(m_alongsideQueue, m_wakeAlongside, m_alongside); })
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
        m_alongsideQueue.clear();
        if (m_alongside)
            *m_alongside->cancelled = true;
    }
    m_wakeWorker.notify_all();
    m_wakeAlongside.notify_all();
    m_alongsideWorker.join();
    m_worker.join();
}

// A worker thread: takes one job at a time off its queue, decodes it with the mutex let go, and hands the
// result back to the window's thread.
void DecodeWorker::serve(std::deque<Job> &queue, std::condition_variable &wake, std::optional<Job> &current)
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        wake.wait(lock, [&] { return m_stopping || !queue.empty(); });
        if (m_stopping)
            return;
        const Job job = queue.front();
        queue.pop_front();
        current = job;
        lock.unlock();
        Result result = decoded(job);
        lock.lock();
        result.job.wanted = current->wanted; // may have been asked for meanwhile
        current.reset();
        handOver(std::move(result));
    }
}

DecodeWorker::Result DecodeWorker::decoded(const Job &job)
{
    Result result { job, std::nullopt, std::nullopt, {}, {}, {} };
    result.job.file.reset(); // the result holds no file open
    try {
        if (job.from) {
            result.region = PictureLoader::cutRegion(*job.from, *job.region);
            return result;
        }
        // A photo to show comes with the file that request() opened; one decoded ahead is opened here.
        const PictureLoader::PictureFile file = job.file ? *job.file : PictureLoader::PictureFile(job.path);
        if (job.region) {
            result.region = file.decodeRegion(*job.region, job.cancelled.get());
            if (job.whole) {
                *job.halving = true;
                result.halves = halvesOf(result.region->picture.image, *job.cancelled);
            }
        } else {
            result.picture = file.decode(job.target, job.cancelled.get());
        }
    } catch (const Failure &failure) {
        result.failure = failure.message();
        result.failureDetails = failure.details();
    } catch (const std::bad_alloc &) {
        result.failure = Text::tr("Out of memory");
    } catch (...) {
        result.failure = Text::tr("Unknown error");
    }
    return result;
}

void DecodeWorker::handOver(Result &&result)
{
    // A decode that was called off is dropped: nobody wants it, and its failure says nothing.
    if (!*result.job.cancelled) {
        m_results.push_back(std::move(result));
        QMetaObject::invokeMethod(this, &DecodeWorker::collectResults, Qt::QueuedConnection);
    }
    m_jobFinished.notify_all();
}

void DecodeWorker::collectResults()
{
    std::vector<Result> results;
    {
        const std::lock_guard lock(m_mutex);
        results.swap(m_results);
    }
    for (const Result &result : results) {
        // A region that fails leaves the picture enlarged: it is on screen already, and no sharper.
        if (result.job.whole) {
            // The whole photo serves every view: no region is cut or read any more. Where it failed, the
            // file's bytes held for the regions go all the same: a region after it reads them again.
            if (result.job.path == m_requestedPath && m_requestedFile)
                m_requestedFile->letGoOfContent();
            if (result.region && result.job.path == m_requestedPath)
                m_regionRead.reset();
            if (result.region)
                emit wholeDecoded(result.job.path, *result.region, result.halves);
        } else if (result.job.region) {
            if (result.region && result.job.path == m_requestedPath && !result.region->read.isNull())
                m_regionRead = result.region;
            if (result.region)
                emit regionDecoded(result.job.path, *result.job.region, *result.region);
        } else if (result.picture) {
            m_cache.insert(result.job.path, result.job.target, *result.picture);
            emit pictureDecoded(result.job.path, result.job.target, *result.picture);
        } else if (result.job.wanted) {
            emit decodeFailed(result.job.path, result.failure, result.failureDetails);
        }
    }
}

std::optional<Picture> DecodeWorker::request(const QByteArray &path, const PreviewFit::DecodeTarget &target,
                                             std::chrono::milliseconds grace)
{
    m_requestedFile.reset();
    m_regionRead.reset();
    const PictureLoader::PictureFile file(path);
    m_requestedPath = path;
    m_requestedFile = file;
    collectResults();
    if (const std::optional<Picture> ready = m_cache.find(path, file.identity(), target))
        return *ready;
    {
        const std::lock_guard lock(m_mutex);
        // The user moved on: a decode under way of another photo is called off, unless it is this one, and so
        // is the region of the photo that was on screen.
        if (m_current && !m_current->sameAs(path, target))
            *m_current->cancelled = true;
        std::erase_if(m_queue, [&](const Job &job) { return job.sameAs(path, target); });
        callOffRegionsBut(path, std::nullopt);
        callOffWholeBut(path);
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
        throw Failure(result.failure, result.failureDetails);
    m_cache.insert(path, target, *result.picture);
    return result.picture;
}

void DecodeWorker::prefetch(const QList<QByteArray> &paths, const PreviewFit::DecodeTarget &target)
{
    collectResults();
    {
        const std::lock_guard lock(m_mutex);
        // The region of the photo on screen stays: the user looks at it now.
        std::erase_if(m_queue, [](const Job &job) { return !job.wanted && !job.region; });
        const bool currentWanted = m_current
            && (m_current->wanted || m_current->region
                || std::any_of(paths.begin(), paths.end(),
                               [&](const QByteArray &path) { return m_current->sameAs(path, target); }));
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
        // The whole photo on screen is for a closer look that may never come: the photos ahead go first.
        std::stable_partition(m_queue.begin(), m_queue.end(), [](const Job &job) { return !job.whole; });
    }
    m_wakeWorker.notify_one();
}

bool DecodeWorker::busy()
{
    const std::lock_guard lock(m_mutex);
    return m_current.has_value() || !m_queue.empty() || !m_results.empty() || m_alongside.has_value()
        || !m_alongsideQueue.empty();
}
