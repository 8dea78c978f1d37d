#include "DecodeWorker.h"

#include <algorithm>

// What the zoom asks of the worker: a region of the photo on screen, the region the next step in will want,
// the whole photo at its own size, and which of them a later question calls off or puts first.

void DecodeWorker::decodeRegion(const QByteArray &path, const PreviewZoom::Region &region)
{
    {
        const std::lock_guard lock(m_mutex);
        // Cut from the region read before, it takes a few milliseconds alongside: the region read ahead for
        // a step further in, which that one cannot serve, goes on.
        callOffRegionsBut(path, region, canCut(path, region));
        const bool underWay = (m_current && m_current->sameRegion(path, region))
            || (m_alongside && m_alongside->sameRegion(path, region))
            || std::any_of(m_alongsideQueue.begin(), m_alongsideQueue.end(),
                           [&](const Job &job) { return job.sameRegion(path, region); })
            || std::any_of(m_queue.begin(), m_queue.end(),
                           [&](const Job &job) { return job.sameRegion(path, region); })
            || std::any_of(m_results.begin(), m_results.end(),
                           [&](const Result &result) { return result.job.sameRegion(path, region); });
        if (underWay || cutAlongside(path, region, false))
            return;
        // Decoded already, the whole photo comes as soon as it is halved and handed over, sooner than the
        // region would, and serves it.
        const auto wholeOfThis = [&](const Job &job) {
            return job.whole && job.path == path && !*job.cancelled;
        };
        // Put off once for a region already, it is on its way again: the user looks closer still, and every
        // look waits for it rather than put it off again and again.
        const auto putOff = [&](const Job &job) {
            return wholeOfThis(job) && job.putOff;
        };
        if ((m_current && wholeOfThis(*m_current) && (*m_current->halving || m_current->putOff))
            || std::any_of(m_queue.begin(), m_queue.end(), putOff)
            || std::any_of(m_results.begin(), m_results.end(),
                           [&](const Result &result) { return wholeOfThis(result.job); }))
            return;
        // The whole photo being decoded would serve the region only once it is decoded to its last row and
        // halved, a few times as long as the region alone: it is called off and decoded again after it.
        if (m_current && wholeOfThis(*m_current)) {
            *m_current->cancelled = true;
            Job again = *m_current;
            again.cancelled = std::make_shared<std::atomic<bool>>(false);
            again.halving = std::make_shared<std::atomic<bool>>(false);
            again.putOff = true;
            m_queue.push_back(std::move(again));
        }
        // After the photos to show, whose decodes the window waits for; before the photos ahead. The decode
        // under way goes on: the photo ahead that it is most likely is not put off for a region.
        const auto ahead
            = std::find_if(m_queue.begin(), m_queue.end(), [](const Job &job) { return !job.wanted; });
        std::optional<PictureLoader::PictureFile> file;
        if (path == m_requestedPath)
            file = m_requestedFile;
        m_queue.insert(ahead, { path, {}, false, file, region });
    }
    m_wakeWorker.notify_one();
}

void DecodeWorker::decodeRegionAhead(const QByteArray &path, const PreviewZoom::Region &region)
{
    // Other formats are decoded whole for the first region asked for, which serves every view.
    if (path != m_requestedPath || !m_requestedFile || !m_requestedFile->readsRegions())
        return;
    {
        const std::lock_guard lock(m_mutex);
        const auto otherAhead = [&](const Job &job) {
            return job.ahead && !job.sameRegion(path, region);
        };
        if (m_current && otherAhead(*m_current))
            *m_current->cancelled = true;
        std::erase_if(m_queue, otherAhead);
        std::erase_if(m_results, [&](const Result &result) { return otherAhead(result.job); });
        std::erase_if(m_alongsideQueue, otherAhead);
        if (m_alongside && otherAhead(*m_alongside))
            *m_alongside->cancelled = true;
        const auto same = [&](const Job &job) {
            return job.sameRegion(path, region) && !*job.cancelled;
        };
        if ((m_current && same(*m_current)) || (m_alongside && same(*m_alongside))
            || std::any_of(m_results.begin(), m_results.end(),
                           [&](const Result &result) { return same(result.job); })
            || std::any_of(m_queue.begin(), m_queue.end(), same)
            || std::any_of(m_alongsideQueue.begin(), m_alongsideQueue.end(), same)
            || cutAlongside(path, region, true))
            return;
        const auto whole = [&](const Job &job) {
            return job.whole && job.path == path && !*job.cancelled;
        };
        if (std::any_of(m_results.begin(), m_results.end(),
                        [&](const Result &result) { return whole(result.job); }))
            return;
        if (m_current && whole(*m_current)) {
            // Decoded again after a region took its place, the whole photo has only begun: the next step in,
            // which no region read so far can be cut for, goes before it too. Once for each finer reduction
            // (three at most), after which every step in is cut: the whole photo is still held as the user
            // zooms, and no step waits for it.
            const bool finer = m_regionRead && m_regionRead->picture.source == m_requestedFile->identity()
                && PictureLoader::regionReduction(region) < m_regionRead->reduction;
            if (!m_current->putOff || *m_current->halving || !finer)
                return;
            *m_current->cancelled = true;
            Job again = *m_current;
            again.cancelled = std::make_shared<std::atomic<bool>>(false);
            again.halving = std::make_shared<std::atomic<bool>>(false);
            m_queue.push_back(std::move(again));
        }
        // After the photos to show and the region the view asked for.
        const auto after = std::find_if(m_queue.begin(), m_queue.end(), [](const Job &job) {
            return !job.wanted && !(job.region && !job.whole);
        });
        Job job { path, {}, false, m_requestedFile, region };
        job.ahead = true;
        m_queue.insert(after, std::move(job));
    }
    m_wakeWorker.notify_one();
}

void DecodeWorker::decodeWhole(const QByteArray &path, QSize size)
{
    if (path != m_requestedPath || !m_requestedFile || !m_requestedFile->readsRegions())
        return;
    const PreviewZoom::Region whole { QRect(QPoint(0, 0), size), 1 };
    {
        const std::lock_guard lock(m_mutex);
        callOffWholeBut(path);
        const auto sameWhole = [&](const Job &job) {
            return job.whole && job.sameRegion(path, whole);
        };
        if ((m_current && sameWhole(*m_current)) || std::any_of(m_queue.begin(), m_queue.end(), sameWhole)
            || std::any_of(m_results.begin(), m_results.end(),
                           [&](const Result &result) { return sameWhole(result.job); }))
            return;
        Job job { path, {}, false, m_requestedFile, whole };
        job.whole = true;
        m_queue.push_back(std::move(job));
    }
    m_wakeWorker.notify_one();
}

bool DecodeWorker::canCut(const QByteArray &path, const PreviewZoom::Region &region) const
{
    return m_regionRead && path == m_requestedPath && m_requestedFile
        && m_regionRead->picture.source == m_requestedFile->identity()
        && PictureLoader::canCutRegion(*m_regionRead, region);
}

bool DecodeWorker::cutAlongside(const QByteArray &path, const PreviewZoom::Region &region, bool ahead)
{
    // Cutting takes a few milliseconds where reading takes a tenth of a second or more: the whole photo
    // decoded meanwhile is not held back, nor waited for.
    if (!canCut(path, region))
        return false;
    Job job { path, {}, false, std::nullopt, region };
    job.ahead = ahead;
    job.from = m_regionRead;
    m_alongsideQueue.push_back(std::move(job));
    m_wakeAlongside.notify_one();
    return true;
}

void DecodeWorker::callOffRegion()
{
    const std::lock_guard lock(m_mutex);
    callOffRegionsBut({}, std::nullopt);
}

void DecodeWorker::callOffRegionsBut(const QByteArray &path, const std::optional<PreviewZoom::Region> &kept,
                                     bool keepAhead)
{
    const auto calledOff = [&](const Job &job) {
        return job.region && !job.whole && !(kept && job.sameRegion(path, *kept))
            && !(keepAhead && job.ahead);
    };
    if (m_current && calledOff(*m_current))
        *m_current->cancelled = true;
    std::erase_if(m_queue, calledOff);
    if (m_alongside && calledOff(*m_alongside))
        *m_alongside->cancelled = true;
    std::erase_if(m_alongsideQueue, calledOff);
    // One decoded already and not yet handed over is no longer for the view on screen either.
    std::erase_if(m_results, [&](const Result &result) { return calledOff(result.job); });
}

void DecodeWorker::callOffWholeBut(const QByteArray &path)
{
    const auto calledOff = [&](const Job &job) {
        return job.whole && job.path != path;
    };
    if (m_current && calledOff(*m_current))
        *m_current->cancelled = true;
    std::erase_if(m_queue, calledOff);
    std::erase_if(m_results, [&](const Result &result) { return calledOff(result.job); });
}
