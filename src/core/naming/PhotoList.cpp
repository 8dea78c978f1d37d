#include "PhotoList.h"

#include "FileNames.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace {

// Below this many rows the lookup is built when first needed, in a moment.
constexpr int RowsHashedInTheBackground = 20000;

// The file the path names now, as a row's key: a stat, safe on any thread.
std::pair<quint64, quint64> fileNamedBy(const QByteArray &path)
{
    const std::optional<FileSystem::FileIdentity> file = FileSystem::entryIdentity(path);
    return file ? std::pair(file->device, file->inode) : std::pair<quint64, quint64>();
}

// The paths as they are, each with the file it names now.
QList<FolderScan::TakenPath> withTheirFiles(const QList<QByteArray> &paths)
{
    QList<FolderScan::TakenPath> taken;
    taken.reserve(paths.size());
    for (const QByteArray &path : paths) {
        const auto [device, inode] = fileNamedBy(path);
        taken.append({ path, device, inode });
    }
    return taken;
}

} // namespace

PhotoList::PhotoList(QObject *parent)
    : QAbstractListModel(parent)
{
}

PhotoList::~PhotoList()
{
    stopHashing();
}

void PhotoList::startHashing()
{
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    // Runs on its own thread: it reads a copy of the rows and the matcher, which only reads the locale. The
    // list itself is only told that the lookup is there; it waits for this thread before it goes.
    auto work = [matcher = m_matcher, rows = m_items, cancelled, list = this] {
        // The collation keys and the stats are the costly part: the second half of the rows is done on
        // another thread at the same time.
        const auto hashesOf = [&](qsizetype from, qsizetype to) {
            Lookup part;
            part.hashes.reserve(to - from);
            part.files.reserve(to - from);
            for (qsizetype row = from; row < to && !cancelled->load(std::memory_order_relaxed); ++row) {
                part.hashes.append(matcher.hash(rows.at(row)));
                part.files.append(fileNamedBy(rows.at(row)));
            }
            return part;
        };
        const qsizetype half = rows.size() / 2;
        auto secondHalf = std::async(std::launch::async, hashesOf, half, rows.size());
        Lookup lookup = hashesOf(0, half);
        const Lookup second = secondHalf.get();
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
        if (!cancelled->load())
            QMetaObject::invokeMethod(
                list, [list, cancelled] { list->lookupBuilt(cancelled); }, Qt::QueuedConnection);
        return lookup;
    };
    m_pending = PendingHashes { cancelled, std::async(std::launch::async, std::move(work)), {} };
}

void PhotoList::stopHashing()
{
    if (!m_pending)
        return;
    m_pending->cancelled->store(true);
    m_pending->lookup.wait();
    m_pending.reset();
}

bool PhotoList::waitsForPendingHashes(int rows) const
{
    // A few thousand rows left of a long list are hashed again sooner than the rest of it is waited for.
    return m_pending && rows > int(m_hashes.size()) && rows > RowsHashedInTheBackground / 4;
}

bool PhotoList::lookupIsBeingBuilt() const
{
    return waitsForPendingHashes(count())
        && m_pending->lookup.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

void PhotoList::lookupBuilt(const std::shared_ptr<std::atomic<bool>> &cancelled)
{
    // Told by a lookup that was stopped since, or taken in already by a question asked meanwhile: the
    // lookup now pending, if any, tells in its turn.
    if (m_pending && m_pending->cancelled == cancelled)
        takeInHeldBack();
}

void PhotoList::takeInHeldBack() const
{
    if (m_heldBack.isEmpty())
        return;
    // The paths were handed over before whatever asks now, so the list that answers must hold them: this
    // makes the change its caller made already, only late, and so a const question may make it too.
    auto *list = const_cast<PhotoList *>(this);
    for (const HeldBack &run : std::exchange(m_heldBack, {})) {
        if (run.letterCaseIgnored) {
            list->appendEachTaken(run.paths, *run.letterCaseIgnored);
            continue;
        }
        QList<QByteArray> paths;
        paths.reserve(run.paths.size());
        for (const FolderScan::TakenPath &taken : run.paths)
            paths.append(taken.path);
        list->appendRows(paths);
    }
}

void PhotoList::takePendingHashes() const
{
    Lookup lookup = m_pending->lookup.get();
    const QList<int> removedRows = m_pending->removedRows;
    m_pending.reset();
    if (removedRows.isEmpty() && m_hashes.isEmpty() && m_index.isEmpty()
        && lookup.hashes.size() <= m_items.size()) {
        // The usual case: nothing changed in the rows it copied, so its index is taken whole; the files'
        // index is built here, as a hash table of a million entries takes only a moment.
        m_hashes = std::move(lookup.hashes);
        m_index = std::move(lookup.index);
        m_files = std::move(lookup.files);
        m_fileIndex.reserve(m_files.size());
        for (int row = 0; row < int(m_files.size()); ++row)
            addFileToIndex(m_items.at(row), m_files.at(row));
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
        addToIndex(m_items.at(row), hashes.at(row), files.at(row));
}

int PhotoList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant PhotoList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return FileNames::forDisplay(m_items.at(index.row()));
    return {};
}

const QList<QByteArray> &PhotoList::items() const
{
    takeInHeldBack();
    return m_items;
}

void PhotoList::indexUpTo(int rows) const
{
    if (waitsForPendingHashes(rows))
        takePendingHashes();
    m_hashes.reserve(rows);
    for (auto row = int(m_hashes.size()); row < rows; ++row)
        addToIndex(m_items.at(row), m_matcher.hash(m_items.at(row)), fileNamedBy(m_items.at(row)));
}

void PhotoList::addToIndex(const QByteArray &path, quint64 hash, FileKey file) const
{
    m_hashes.append(hash);
    m_files.append(file);
    HashEntry &entry = m_index[hash];
    if (entry.count++ == 0)
        entry.sample = path;
    addFileToIndex(path, file);
}

void PhotoList::addFileToIndex(const QByteArray &path, FileKey file) const
{
    if (file == FileKey())
        return;
    HashEntry &entry = m_fileIndex[file];
    if (entry.count++ == 0)
        entry.sample = path;
}

void PhotoList::removeFromIndex(int row)
{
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
        if (entry->sample == m_items.at(row)) {
            for (int other = 0; other < int(keys.size()); ++other) {
                if (keys.at(other) == key) {
                    entry->sample = m_items.at(other < row ? other : other + 1);
                    break;
                }
            }
        }
    };
    removeFrom(m_index, m_hashes);
    removeFrom(m_fileIndex, m_files);
}

bool PhotoList::indexHolds(const QByteArray &path, quint64 hash) const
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

bool PhotoList::fileListed(FileKey file) const
{
    const auto entry = m_fileIndex.find(file);
    if (file == FileKey() || entry == m_fileIndex.end())
        return false;
    // A row keeps the file its path named when it was listed; a file renamed or replaced since (by a
    // rename with the renamed photos kept in the list, or by another program) is named by that row no more.
    if (fileNamedBy(entry->sample) == file)
        return true;
    for (int row = 0; row < int(m_files.size()); ++row) {
        if (m_files.at(row) == file && m_items.at(row) != entry->sample
            && fileNamedBy(m_items.at(row)) == file) {
            entry->sample = m_items.at(row);
            return true;
        }
    }
    return false;
}

bool PhotoList::equalsAt(int row, const QByteArray &path, quint64 hash) const
{
    return m_hashes.at(row) == hash && m_matcher.equal(m_items.at(row), path);
}

bool PhotoList::contains(const QByteArray &path) const
{
    takeInHeldBack();
    indexUpTo(count());
    return indexHolds(path, m_matcher.hash(path));
}

QList<int> PhotoList::rowsEqualTo(const QByteArray &path) const
{
    takeInHeldBack();
    indexUpTo(count());
    const quint64 hash = m_matcher.hash(path);
    QList<int> rows;
    for (int row = 0; row < count(); ++row) {
        if (m_hashes.at(row) == hash && (m_items.at(row) == path || m_matcher.equal(m_items.at(row), path)))
            rows.append(row);
    }
    return rows;
}

void PhotoList::removeRowsAt(const QList<int> &rows)
{
    // From the last, so that the rows still to go keep their places.
    for (auto row = rows.crbegin(); row != rows.crend(); ++row)
        removeAt(*row);
}

void PhotoList::append(const QList<QByteArray> &paths)
{
    if (paths.isEmpty())
        return;
    // Behind the paths held back, if any, so that all keep the order they were given in.
    if (!m_heldBack.isEmpty() && lookupIsBeingBuilt()) {
        QList<FolderScan::TakenPath> rows;
        for (const QByteArray &path : paths)
            rows.append({ path });
        m_heldBack.append({ rows, std::nullopt });
        return;
    }
    takeInHeldBack();
    appendRows(paths);
}

void PhotoList::appendRows(const QList<QByteArray> &paths)
{
    if (paths.isEmpty())
        return;
    beginInsertRows({}, count(), count() + int(paths.size()) - 1);
    m_items.append(paths);
    endInsertRows();
}

void PhotoList::appendAbsent(const QList<QByteArray> &paths)
{
    appendTaken(withTheirFiles(paths), true);
}

void PhotoList::appendTaken(const QList<FolderScan::TakenPath> &paths, bool letterCaseIgnored)
{
    // Right after a long list is loaded, its lookup takes up to a second for a million rows on another
    // thread, and no path can be told absent before it is there: an exact copy of a listed path is a
    // duplicate, but a path that no row matches byte for byte may still be equal to one under the locale's
    // collation. So that the window does not freeze for it, the paths wait, and the list's thread takes
    // them in, in order, when the lookup is there, unless a question about the whole list comes first.
    if (lookupIsBeingBuilt()) {
        m_heldBack.append({ paths, letterCaseIgnored });
        return;
    }
    takeInHeldBack();
    appendEachTaken(paths, letterCaseIgnored);
}

void PhotoList::appendEachTaken(const QList<FolderScan::TakenPath> &paths, bool letterCaseIgnored)
{
    indexUpTo(count());
    // Room for all of them at once, rather than growing (and rehashing) again and again on the way; at least
    // twice the room there was, as a long list comes in slices, each of which would otherwise copy it all.
    const auto makeRoom = [&](auto &container) {
        const qsizetype needed = container.size() + paths.size();
        if (container.capacity() < needed)
            container.reserve(std::max(needed, 2 * container.size()));
    };
    makeRoom(m_index);
    makeRoom(m_fileIndex);
    makeRoom(m_hashes);
    makeRoom(m_files);
    makeRoom(m_items);
    QList<QByteArray> added;
    for (const FolderScan::TakenPath &taken : paths) {
        const quint64 hash = m_matcher.hash(taken.path);
        const FileKey file { taken.device, taken.inode };
        if ((letterCaseIgnored && indexHolds(taken.path, hash)) || fileListed(file))
            continue;
        // Indexed at once, so a path repeated later in the same round is seen as present; the rows are
        // taken back out below and inserted in one step, so that views hear of them all at once.
        addToIndex(taken.path, hash, file);
        added.append(taken.path);
        m_items.append(taken.path);
    }
    m_items.resize(m_items.size() - added.size());
    appendRows(added);
}

void PhotoList::removeAt(int row)
{
    // The paths held back were each to be tested against the list with this row still in it.
    takeInHeldBack();
    Q_ASSERT(row >= 0 && row < count());
    beginRemoveRows({}, row, row);
    if (row < int(m_hashes.size()))
        removeFromIndex(row);
    if (m_pending)
        m_pending->removedRows.append(row);
    m_items.removeAt(row);
    endRemoveRows();
}

void PhotoList::insert(int row, const QByteArray &path)
{
    takeInHeldBack();
    row = std::clamp(row, 0, count());
    // Rows hashed on another thread are numbered as the list stood: take them in before the rows move.
    if (m_pending)
        takePendingHashes();
    beginInsertRows({}, row, row);
    if (row < int(m_hashes.size())) {
        const quint64 hash = m_matcher.hash(path);
        const FileKey file = fileNamedBy(path);
        m_hashes.insert(row, hash);
        m_files.insert(row, file);
        HashEntry &entry = m_index[hash];
        if (entry.count++ == 0)
            entry.sample = path;
        addFileToIndex(path, file);
    }
    m_items.insert(row, path);
    endInsertRows();
}

void PhotoList::replaceAll(const QList<QByteArray> &paths)
{
    stopHashing();
    m_heldBack.clear(); // what they would have been added to goes
    beginResetModel();
    m_items = paths;
    m_hashes.clear();
    m_index.clear();
    m_files.clear();
    m_fileIndex.clear();
    endResetModel();
    if (m_items.size() >= RowsHashedInTheBackground)
        startHashing();
}

void PhotoList::reserve(qsizetype rows)
{
    m_items.reserve(rows);
    m_hashes.reserve(rows);
    m_files.reserve(rows);
    m_index.reserve(rows);
    m_fileIndex.reserve(rows);
}

void PhotoList::clear()
{
    replaceAll({});
}
