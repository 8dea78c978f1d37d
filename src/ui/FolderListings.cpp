#include "FolderListings.h"

#include "LetGoElsewhere.h"
#include "platform/FileSystem.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

namespace {

// The paths appended at a time, and how long the window's thread may append before it answers again: the
// user and the screen wait at most this long, and one slice more.
constexpr qsizetype PathsPerSlice = 1000;
constexpr qint64 HandBackNanoseconds = 20'000'000;
// Up to this many paths are looked at on the window's thread: a stat each, a moment in all.
constexpr qsizetype PathsTakenAtOnce = 500;
// From this many paths on, a listing handed back is let go of on another thread: each path it holds is let
// go of in turn, a good 20 ms for a million.
constexpr qsizetype PathsLetGoOfElsewhere = 100000;

} // namespace

FolderListings::FolderListings(QObject *parent)
    : QObject(parent)
    , m_nextTurn(new QTimer(this))
{
    m_nextTurn->setSingleShot(true);
    m_nextTurn->setInterval(0);
    connect(m_nextTurn, &QTimer::timeout, this, &FolderListings::handBack);
}

FolderListings::~FolderListings()
{
    for (Listing &listing : m_listings) {
        if (listing.thread)
            listing.thread->wait();
    }
    for (const std::unique_ptr<QThread> &thread : m_dropped)
        thread->wait();
    if (m_lettingGo.valid())
        m_lettingGo.wait();
}

void FolderListings::list(const QList<QByteArray> &paths, bool leaveOutMissing, Handlers handlers)
{
    // A few plain files are taken in at once; a folder among them is listed on a thread, as may be long.
    bool small = paths.size() <= PathsTakenAtOnce;
    for (qsizetype i = 0; small && i < paths.size(); ++i)
        small = FileSystem::entryKind(paths.at(i)) != FileSystem::EntryKind::Folder;
    take([paths, leaveOutMissing] { return FolderScan::list(paths, leaveOutMissing); }, small,
         std::move(handlers));
}

void FolderListings::take(std::function<FolderScan::Listed()> work, bool small, Handlers handlers)
{
    auto result = std::make_shared<Listing::Result>();
    const auto run = [work = std::move(work), result] {
        try {
            result->listed = work();
        } catch (...) {
            result->failure = std::current_exception(); // thrown again on the window's thread
        }
        result->done = true;
    };
    std::unique_ptr<QThread> thread;
    // Behind a listing still waiting, even small work waits its turn, to keep the order handed over.
    if (small && m_listings.empty()) {
        run();
    } else {
        thread.reset(QThread::create(run));
        connect(thread.get(), &QThread::finished, this,
                [this, done = thread.get()] { finishedEarlier(done); });
        thread->start();
    }
    m_listings.push_back({ std::move(thread), result, std::move(handlers) });
    if (m_listings.size() == 1)
        emit busyChanged(true);
    if (!m_listings.back().thread)
        handBack();
}

void FolderListings::finishedEarlier(QThread *thread)
{
    const auto dropped = std::find_if(m_dropped.begin(), m_dropped.end(),
                                      [thread](const auto &owned) { return owned.get() == thread; });
    if (dropped != m_dropped.end()) {
        (*dropped)->wait(); // it has done its work, and is only returning
        m_dropped.erase(dropped);
        return;
    }
    handBack();
}

void FolderListings::dropAll()
{
    m_nextTurn->stop();
    if (m_listings.empty())
        return;
    for (Listing &listing : m_listings) {
        if (listing.thread && !listing.thread->isFinished())
            m_dropped.push_back(std::move(listing.thread));
    }
    m_listings.clear();
    emit busyChanged(false);
}

FolderScan::Listed FolderListings::nextSlice(Listing &listing)
{
    FolderScan::Listed slice;
    qsizetype taken = 0;
    const auto &runs = listing.result->listed.runs;
    while (listing.run < runs.size() && taken < PathsPerSlice) {
        const auto &[paths, letterCaseIgnored] = runs.at(listing.run);
        const qsizetype count = std::min(PathsPerSlice - taken, paths.size() - listing.path);
        slice.runs.append({ paths.mid(listing.path, count), letterCaseIgnored });
        taken += count;
        listing.path += count;
        if (listing.path == paths.size()) {
            ++listing.run;
            listing.path = 0;
        }
    }
    return slice;
}

void FolderListings::handBack()
{
    QElapsedTimer spent;
    spent.start();
    while (!m_listings.empty() && m_listings.front().result->done) {
        if (spent.nsecsElapsed() >= HandBackNanoseconds) {
            m_nextTurn->start();
            return;
        }
        Listing &listing = m_listings.front();
        if (listing.thread)
            listing.thread->wait(); // it has done its work, and is only returning
        // A handler may drop every listing, this one included, or hand over more: each step looks again.
        std::shared_ptr<Listing::Result> result = listing.result;
        if (!result->failure && !std::exchange(listing.begun, true) && listing.handlers.begin) {
            listing.handlers.begin(result->listed);
            continue;
        }
        if (!result->failure && listing.handlers.slice && listing.run < result->listed.runs.size()) {
            const FolderScan::Listed slice = nextSlice(listing);
            listing.handlers.slice(slice);
            continue;
        }
        const auto done = std::move(listing.handlers.done);
        m_listings.pop_front();
        if (m_listings.empty())
            emit busyChanged(false);
        done(result->listed, result->failure);
        letGo(std::move(result));
    }
}

void FolderListings::letGo(std::shared_ptr<Listing::Result> result)
{
    qsizetype paths = 0;
    for (const auto &run : result->listed.runs)
        paths += run.first.size();
    if (paths < PathsLetGoOfElsewhere || result.use_count() > 1)
        return;
    letGoElsewhere(std::move(result), m_lettingGo);
}
