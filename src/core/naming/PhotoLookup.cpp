#include "PhotoLookup.h"

#include "LetGoElsewhere.h"
#include "platform/FileSystem.h"

#include <QObject>

#include <chrono>
#include <utility>

namespace {

// Below this many rows the lookup is built when first needed, in a moment.
constexpr int RowsHashedInTheBackground = 20000;

} // namespace

PhotoLookup::PhotoLookup(const QList<QByteArray> &rows)
    : m_rows(rows)
{
}

PhotoLookup::~PhotoLookup()
{
    stopBuilding();
    if (m_discarding.valid())
        m_discarding.wait();
}

PhotoLookup::FileKey PhotoLookup::fileNamedBy(const QByteArray &path)
{
    const std::optional<FileSystem::FileIdentity> file = FileSystem::entryIdentity(path);
    return file ? FileKey(file->device, file->inode) : FileKey();
}

void PhotoLookup::buildInBackground(QObject *context, std::function<void()> built,
                                    const QList<FileKey> &files)
{
    stopBuilding();
    if (m_rows.size() < RowsHashedInTheBackground)
        return;
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    // Runs on its own thread: it reads a copy of the rows and the matcher, which only reads the locale. The
    // context is only told that the lookup is there; the lookup waits for this thread before it goes.
    const QList<FileKey> known = files.size() == m_rows.size() ? files : QList<FileKey>();
    auto work = [matcher = m_matcher, rows = m_rows, known, cancelled, context, built, this] {
        // The collation keys and the stats (where the files are not known) are the costly part: the
        // second half of the rows is done on another thread at the same time.
        const auto hashesOf = [&](qsizetype from, qsizetype to) {
            Built part;
            part.hashes.reserve(to - from);
            part.files.reserve(to - from);
            for (qsizetype row = from; row < to && !cancelled->load(std::memory_order_relaxed); ++row) {
                part.hashes.append(matcher.hash(rows.at(row)));
                part.files.append(known.isEmpty() ? fileNamedBy(rows.at(row)) : known.at(row));
            }
            return part;
        };
        const qsizetype half = rows.size() / 2;
        auto secondHalf = std::async(std::launch::async, hashesOf, half, rows.size());
        Built lookup = hashesOf(0, half);
        const Built second = secondHalf.get();
        if (lookup.hashes.size() == half) { // when called off, only the rows hashed from the first on
            lookup.hashes += second.hashes;
            lookup.files += second.files;
        }
        lookup.index.reserve(lookup.hashes.size());
        for (qsizetype row = 0; row < lookup.hashes.size(); ++row) {
            HashEntry &entry = lookup.index[lookup.hashes.at(row)];
            if (entry.count++ == 0)
                entry.sample = rows.at(row);
        }
        // Told only while this is the lookup pending: one stopped since, or taken in already by a
        // question asked meanwhile, says nothing.
        if (!cancelled->load())
            QMetaObject::invokeMethod(
                context,
                [this, cancelled, built] {
                    if (m_pending && m_pending->cancelled == cancelled)
                        built();
                },
                Qt::QueuedConnection);
        return lookup;
    };
    m_pending = Pending { cancelled, std::async(std::launch::async, std::move(work)), {} };
}

void PhotoLookup::stopBuilding()
{
    if (!m_pending)
        return;
    m_pending->cancelled->store(true);
    m_pending->lookup.wait();
    m_pending.reset();
}

bool PhotoLookup::waitsForPending(int rows) const
{
    // A few thousand rows left of a long list are hashed again sooner than the rest of it is waited for.
    return m_pending && rows > int(m_hashes.size()) && rows > RowsHashedInTheBackground / 4;
}

bool PhotoLookup::beingBuilt() const
{
    return waitsForPending(int(m_rows.size()))
        && m_pending->lookup.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

void PhotoLookup::clear()
{
    if (!m_pending && m_hashes.size() < RowsHashedInTheBackground) {
        m_hashes.clear();
        m_index.clear();
        m_files.clear();
        m_fileIndex.clear();
        return;
    }
    // A million rows' tables take a while to give back, and a lookup called off a while to end: both are
    // left to another thread, so that a list loaded in place of a long one does not hold the window.
    Discarded discarded { std::exchange(m_hashes, {}),
                          std::exchange(m_files, {}),
                          std::exchange(m_index, {}),
                          std::exchange(m_fileIndex, {}),
                          {} };
    if (m_pending) {
        m_pending->cancelled->store(true);
        discarded.building = std::move(m_pending->lookup);
        m_pending.reset();
    }
    // The lookup being built is waited for as its future goes, first of the tables it came with.
    letGoElsewhere(std::move(discarded), m_discarding);
}

void PhotoLookup::takePending() const
{
    Built lookup = m_pending->lookup.get();
    const QList<int> removedRows = m_pending->removedRows;
    m_pending.reset();
    if (removedRows.isEmpty() && m_hashes.isEmpty() && m_index.isEmpty()
        && lookup.hashes.size() <= m_rows.size()) {
        // The usual case: nothing changed in the rows it copied, so its index is taken whole; the files'
        // index is built here, as a hash table of a million entries takes only a moment.
        m_hashes = std::move(lookup.hashes);
        m_index = std::move(lookup.index);
        m_files = std::move(lookup.files);
        m_fileIndex.reserve(m_files.size());
        for (int row = 0; row < int(m_files.size()); ++row)
            addFile(m_rows.at(row), m_files.at(row));
        return;
    }
    QList<quint64> &hashes = lookup.hashes;
    QList<FileKey> &files = lookup.files;
    for (const int row : removedRows) {
        if (row < hashes.size()) {
            hashes.removeAt(row);
            files.removeAt(row);
        }
    }
    m_hashes.reserve(hashes.size());
    for (auto row = int(m_hashes.size()); row < int(hashes.size()); ++row)
        add(m_rows.at(row), hashes.at(row), files.at(row));
}

void PhotoLookup::indexAll() const
{
    indexUpTo(int(m_rows.size()));
}

void PhotoLookup::indexUpTo(int rows) const
{
    if (waitsForPending(rows))
        takePending();
    m_hashes.reserve(rows);
    for (auto row = int(m_hashes.size()); row < rows; ++row)
        add(m_rows.at(row), m_matcher.hash(m_rows.at(row)), fileNamedBy(m_rows.at(row)));
}

void PhotoLookup::makeRoomFor(qsizetype added) const
{
    // At least twice the room there was, as a long list comes in slices, each of which would otherwise copy
    // it all.
    const auto makeRoom = [&](auto &container) {
        const qsizetype needed = container.size() + added;
        if (container.capacity() < needed)
            container.reserve(std::max(needed, 2 * container.size()));
    };
    makeRoom(m_index);
    makeRoom(m_fileIndex);
    makeRoom(m_hashes);
    makeRoom(m_files);
}

void PhotoLookup::reserve(qsizetype rows) const
{
    m_hashes.reserve(rows);
    m_files.reserve(rows);
    m_index.reserve(rows);
    m_fileIndex.reserve(rows);
}

void PhotoLookup::add(const QByteArray &path, quint64 hash, FileKey file) const
{
    m_hashes.append(hash);
    m_files.append(file);
    HashEntry &entry = m_index[hash];
    if (entry.count++ == 0)
        entry.sample = path;
    addFile(path, file);
}

void PhotoLookup::addFile(const QByteArray &path, FileKey file) const
{
    if (file == FileKey())
        return;
    HashEntry &entry = m_fileIndex[file];
    if (entry.count++ == 0)
        entry.sample = path;
}

void PhotoLookup::remove(int row)
{
    if (m_pending)
        m_pending->removedRows.append(row);
    if (row >= int(m_hashes.size()))
        return;
    // The sample may be the path that leaves; another row with the same key takes its place.
    const auto removeFrom = [&](auto &index, auto &keys) {
        const auto key = keys.takeAt(row);
        const auto entry = index.find(key);
        if (entry == index.end())
            return; // a path that named no file is not in the files' index
        if (--entry->count == 0) {
            index.erase(entry);
            return;
        }
        if (entry->sample == m_rows.at(row)) {
            for (int other = 0; other < int(keys.size()); ++other) {
                if (keys.at(other) == key) {
                    entry->sample = m_rows.at(other < row ? other : other + 1);
                    break;
                }
            }
        }
    };
    removeFrom(m_index, m_hashes);
    removeFrom(m_fileIndex, m_files);
}

void PhotoLookup::insert(int row, const QByteArray &path)
{
    // Rows hashed on another thread are numbered as the list stood: taken in before the rows move.
    if (m_pending)
        takePending();
    if (row >= int(m_hashes.size()))
        return;
    const quint64 hash = m_matcher.hash(path);
    const FileKey file = fileNamedBy(path);
    m_hashes.insert(row, hash);
    m_files.insert(row, file);
    HashEntry &entry = m_index[hash];
    if (entry.count++ == 0)
        entry.sample = path;
    addFile(path, file);
}

bool PhotoLookup::holds(const QByteArray &path, quint64 hash) const
{
    const auto entry = m_index.constFind(hash);
    if (entry == m_index.cend())
        return false;
    if (m_matcher.equal(entry->sample, path))
        return true;
    // Two different texts share this hash: only a scan of the rows with it can tell.
    for (int row = 0; row < int(m_hashes.size()); ++row) {
        if (equalsAt(row, path, hash))
            return true;
    }
    return false;
}

bool PhotoLookup::fileListed(FileKey file) const
{
    const auto entry = m_fileIndex.find(file);
    if (file == FileKey() || entry == m_fileIndex.end())
        return false;
    // A row keeps the file its path named when it was listed; a file renamed or replaced since (by a
    // rename with the renamed photos kept in the list, or by another program) is named by that row no more.
    if (fileNamedBy(entry->sample) == file)
        return true;
    for (int row = 0; row < int(m_files.size()); ++row) {
        if (m_files.at(row) == file && m_rows.at(row) != entry->sample
            && fileNamedBy(m_rows.at(row)) == file) {
            entry->sample = m_rows.at(row);
            return true;
        }
    }
    return false;
}

bool PhotoLookup::equalsAt(int row, const QByteArray &path, quint64 hash) const
{
    return m_hashes.at(row) == hash && m_matcher.equal(m_rows.at(row), path);
}

QList<int> PhotoLookup::rowsEqualTo(const QByteArray &path) const
{
    indexAll();
    const quint64 hash = m_matcher.hash(path);
    QList<int> rows;
    for (int row = 0; row < int(m_rows.size()); ++row) {
        if (m_hashes.at(row) == hash && (m_rows.at(row) == path || m_matcher.equal(m_rows.at(row), path)))
            rows.append(row);
    }
    return rows;
}
