#include "FolderListings.h"

FolderListings::FolderListings(QObject *parent)
    : QObject(parent)
{
}

FolderListings::~FolderListings()
{
    for (Listing &listing : m_listings)
        listing.thread->wait();
}

void FolderListings::list(const QList<QByteArray> &paths, bool folders, Done done)
{
    if (!folders && m_listings.empty()) {
        // Plain files go in as they are, at once: there is nothing to list.
        done({ { { paths, false } } });
        return;
    }
    auto result = std::make_shared<Listing::Result>();
    std::unique_ptr<QThread> thread(QThread::create([paths, result] {
        result->listed = FolderScan::list(paths);
        result->done = true;
    }));
    connect(thread.get(), &QThread::finished, this, &FolderListings::handBackFinished);
    thread->start();
    m_listings.push_back({ std::move(thread), result, std::move(done) });
    if (m_listings.size() == 1)
        emit busyChanged(true);
}

void FolderListings::handBackFinished()
{
    while (!m_listings.empty() && m_listings.front().result->done) {
        const Listing listing = std::move(m_listings.front());
        m_listings.pop_front();
        listing.thread->wait(); // it has done its work, and is only returning
        if (m_listings.empty())
            emit busyChanged(false);
        listing.done(listing.result->listed);
    }
}
