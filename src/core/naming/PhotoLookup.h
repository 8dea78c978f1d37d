#pragma once

#include "CaseInsensitiveMatcher.h"

#include <QByteArray>
#include <QHash>
#include <QList>

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <optional>

class QObject;

/// The photo list's lookup: which rows equal a path with letter case ignored under the process locale, and
/// which file (device and inode) each row named when it was indexed. It indexes the rows of the list it is
/// given, lazily, up to the row a question needs; a long list loaded whole is indexed on other threads.
class PhotoLookup
{
public:
    using FileKey = std::pair<quint64, quint64>; // device and inode; both 0 for a path that named nothing

    /// Looks up these rows, which their owner changes only together with the calls below.
    explicit PhotoLookup(const QList<QByteArray> &rows);
    ~PhotoLookup();

    /// The file the path names now, as a row's key: a stat, safe on any thread.
    static FileKey fileNamedBy(const QByteArray &path);
    quint64 hash(const QByteArray &path) const { return m_matcher.hash(path); }

    /// Works out the lookup of every row on other threads, for rows that were all put in at once; `built`
    /// is called on the context's thread once it is there, unless a later change called it off.
    /// The files the rows name, when given (one for each row), are taken as they are.
    void buildInBackground(QObject *context, std::function<void()> built, const QList<FileKey> &files = {});
    /// True while that lookup of a long list is not there yet, and a question would wait for it.
    bool beingBuilt() const;
    /// Forgets every row, and calls off the lookup being built.
    void clear();

    /// Indexes every row not indexed yet; it may wait for the lookup being built.
    void indexAll() const;
    /// Makes room for this many more rows.
    void makeRoomFor(qsizetype added) const;
    void reserve(qsizetype rows) const;
    /// Indexes the row after the last indexed one, which holds the path.
    void add(const QByteArray &path, quint64 hash, FileKey file) const;
    /// Before the row leaves the rows.
    void remove(int row);
    /// Before the path is put in at the row.
    void insert(int row, const QByteArray &path);

    /// Whether an indexed row is equal to the path with letter case ignored.
    bool holds(const QByteArray &path, quint64 hash) const;
    /// Whether an indexed row names the file still.
    bool fileListed(FileKey file) const;
    /// The rows equal to the path with letter case ignored (its own bytes included); every row indexed.
    QList<int> rowsEqualTo(const QByteArray &path) const;

private:
    struct HashEntry
    {
        QByteArray sample; // one path with this key, to confirm a hit
        int count = 0;
    };
    // The hashes and files of a copy of the rows, and the index built from them; rows removed before they
    // arrive are replayed on them.
    struct Built
    {
        QList<quint64> hashes;
        QList<FileKey> files;
        QHash<quint64, HashEntry> index;
    };
    struct Pending
    {
        std::shared_ptr<std::atomic<bool>> cancelled;
        std::future<Built> lookup;
        QList<int> removedRows;
    };

    // What a long list was looked up by, with the lookup still being built for it, let go of together.
    struct Discarded
    {
        QList<quint64> hashes;
        QList<FileKey> files;
        QHash<quint64, HashEntry> index;
        QHash<FileKey, HashEntry> fileIndex;
        std::future<Built> building;
    };
    void stopBuilding();
    bool waitsForPending(int rows) const;
    void takePending() const;
    void indexUpTo(int rows) const;
    void addFile(const QByteArray &path, FileKey file) const;
    bool equalsAt(int row, const QByteArray &path, quint64 hash) const;

    const QList<QByteArray> &m_rows;
    CaseInsensitiveMatcher m_matcher;
    mutable QList<quint64> m_hashes; // hashes of m_rows[0 .. m_hashes.size())
    mutable QList<FileKey> m_files; // the files the same rows named when they were indexed
    mutable QHash<quint64, HashEntry> m_index;
    mutable QHash<FileKey, HashEntry> m_fileIndex; // the files named, with one row's path naming each
    mutable std::optional<Pending> m_pending;
    std::future<void> m_discarding; // a long list's lookup being let go of on another thread
};
