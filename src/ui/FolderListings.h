#pragma once

#include "FolderScan.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QThread>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>

/// Folders handed to the window, listed on threads of their own, so that a folder of a hundred thousand
/// files never holds the window up. The listings come back on the window's thread in the order the paths
/// were handed over.
class FolderListings : public QObject
{
    Q_OBJECT

public:
    using Done = std::function<void(const FolderScan::Listed &listed)>;

    explicit FolderListings(QObject *parent = nullptr);
    /// Waits for the folders still being listed: a thread must not outlive the window.
    ~FolderListings() override;

    /// Lists the paths and calls done with them, after every listing handed over before: at once for plain
    /// files when none is waiting, else once the folders among them are listed.
    void list(const QList<QByteArray> &paths, bool folders, Done done);
    /// True while folders handed over are still being listed.
    bool busy() const { return !m_listings.empty(); }

signals:
    void busyChanged(bool busy);

private:
    /// Hands back the listings that have finished, in the order they were handed over.
    void handBackFinished();

    struct Listing
    {
        struct Result
        {
            FolderScan::Listed listed;
            std::atomic<bool> done = false; // set by the thread once the listing is complete
        };
        std::unique_ptr<QThread> thread;
        std::shared_ptr<Result> result;
        Done done;
    };
    std::deque<Listing> m_listings; // first handed over first
};
