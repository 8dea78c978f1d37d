#pragma once

#include "FolderScan.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QThread>

#include <atomic>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <memory>

class QTimer;

/// Paths handed to the window (dropped, given at a start, read from a list file), cleaned, stated and with
/// their folders listed on threads of their own, so that a folder of a hundred thousand files never holds
/// the window up. They come back on the window's thread in the order they were handed over, in slices
/// short enough that the window answers between them.
class FolderListings : public QObject
{
    Q_OBJECT

public:
    /// What to do with the paths once they are taken in: begin before the first slice (not after a failure),
    /// each slice in turn, and done once with all of them, or the failure the work threw.
    struct Handlers
    {
        std::function<void(const FolderScan::Listed &listed)> begin;
        std::function<void(const FolderScan::Listed &slice)> slice; // none: begin takes every path in
        std::function<void(const FolderScan::Listed &listed, std::exception_ptr failure)> done;
    };

    explicit FolderListings(QObject *parent = nullptr);
    /// Waits for the work still running: a thread must not outlive the window.
    ~FolderListings() override;

    /// Runs the work (at once when small, else on a thread) and hands its paths back, after every listing
    /// handed over before.
    void take(std::function<FolderScan::Listed()> work, bool small, Handlers handlers);
    /// Lists the paths: at once for a few plain files, else on a thread.
    void list(const QList<QByteArray> &paths, bool leaveOutMissing, Handlers handlers);
    /// Drops every listing not handed back whole yet: none of their paths comes after this.
    void dropAll();
    /// True while paths handed over are still being listed or handed back.
    bool busy() const { return !m_listings.empty(); }

signals:
    void busyChanged(bool busy);

private:
    struct Listing
    {
        struct Result
        {
            FolderScan::Listed listed;
            std::exception_ptr failure;
            std::atomic<bool> done = false; // set by the thread once the listing is complete
        };
        std::unique_ptr<QThread> thread; // none for work done at once
        std::shared_ptr<Result> result;
        Handlers handlers;
        bool begun = false;
        qsizetype run = 0; // where the hand-back has got to
        qsizetype path = 0;
    };

    /// Hands back slices of the listings that have finished, in the order they were handed over, for as
    /// long as the window can spare; the rest on the next turn of its event loop.
    void handBack();
    /// The next slice of the listing, and how many paths it holds.
    static FolderScan::Listed nextSlice(Listing &listing);
    void finishedEarlier(QThread *thread);
    /// Lets go of a listing handed back whole: a long one on another thread.
    void letGo(std::shared_ptr<Listing::Result> result);

    std::deque<Listing> m_listings; // first handed over first
    std::deque<std::unique_ptr<QThread>> m_dropped; // still running, their results no longer wanted
    QTimer *m_nextTurn;
    std::future<void> m_lettingGo; // a long listing let go of on another thread
};
