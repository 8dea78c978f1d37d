#include "PhotoList.h"

#include "FileNames.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace {

// Below this many rows the lookup is built when first needed, in a moment.
constexpr int RowsHashedInTheBackground = 20000;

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
        // The collation keys are the costly part: the second half of the rows is hashed on another thread
        // at the same time.
        const auto hashesOf = [&](qsizetype from, qsizetype to) {
            QList<quint64> hashes;
            hashes.reserve(to - from);
            for (qsizetype row = from; row < to && !cancelled->load(std::memory_order_relaxed); ++row)
                hashes.append(matcher.hash(rows.at(row)));
            return hashes;
        };
        const qsizetype half = rows.size() / 2;
        auto secondHalf = std::async(std::launch::async, hashesOf, half, rows.size());
        Lookup lookup;
        lookup.hashes = hashesOf(0, half);
        const QList<quint64> second = secondHalf.get();
        if (lookup.hashes.size() == half) // when called off, only the rows hashed from the first on
            lookup.hashes += second;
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
        if (run.onlyAbsent)
            list->appendEachAbsent(run.paths);
        else
            list->appendRows(run.paths);
    }
}

void PhotoList::takePendingHashes() const
{
    Lookup lookup = m_pending->lookup.get();
    const QList<int> removedRows = m_pending->removedRows;
    m_pending.reset();
    if (removedRows.isEmpty() && m_hashes.isEmpty() && m_index.isEmpty()
        && lookup.hashes.size() <= m_items.size()) {
        // The usual case: nothing changed in the rows it copied, so its index is taken whole.
        m_hashes = std::move(lookup.hashes);
        m_index = std::move(lookup.index);
        return;
    }
    QList<quint64> &hashes = lookup.hashes;
    for (const int row : removedRows) {
        if (row < hashes.size())
            hashes.removeAt(row);
    }
    m_hashes.reserve(hashes.size());
    for (auto row = int(m_hashes.size()); row < int(hashes.size()); ++row) {
        m_hashes.append(hashes.at(row));
        addToIndex(m_items.at(row), hashes.at(row));
    }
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
    for (auto row = int(m_hashes.size()); row < rows; ++row) {
        const quint64 hash = m_matcher.hash(m_items.at(row));
        m_hashes.append(hash);
        addToIndex(m_items.at(row), hash);
    }
}

void PhotoList::addToIndex(const QByteArray &path, quint64 hash) const
{
    HashEntry &entry = m_index[hash];
    if (entry.count++ == 0)
        entry.sample = path;
}

void PhotoList::removeFromIndex(int row)
{
    const quint64 hash = m_hashes.takeAt(row);
    const auto entry = m_index.find(hash);
    if (--entry->count == 0) {
        m_index.erase(entry);
        return;
    }
    // The sample may be the path that leaves; another row with the same hash takes its place.
    if (entry->sample == m_items.at(row)) {
        for (int other = 0; other < int(m_hashes.size()); ++other) {
            const int itemRow = other < row ? other : other + 1;
            if (m_hashes.at(other) == hash) {
                entry->sample = m_items.at(itemRow);
                break;
            }
        }
    }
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
        m_heldBack.append({ paths, false });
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
    // Right after a long list is loaded, its lookup takes up to a second for a million rows on another
    // thread, and no path can be told absent before it is there: an exact copy of a listed path is a
    // duplicate, but a path that no row matches byte for byte may still be equal to one under the locale's
    // collation. So that the window does not freeze for it, the paths wait, and the list's thread takes
    // them in, in order, when the lookup is there, unless a question about the whole list comes first.
    if (lookupIsBeingBuilt()) {
        m_heldBack.append({ paths, true });
        return;
    }
    takeInHeldBack();
    appendEachAbsent(paths);
}

void PhotoList::appendEachAbsent(const QList<QByteArray> &paths)
{
    indexUpTo(count());
    // Room for all of them at once, rather than growing (and rehashing) again and again on the way.
    m_index.reserve(m_index.size() + paths.size());
    m_hashes.reserve(m_hashes.size() + paths.size());
    m_items.reserve(m_items.size() + paths.size());
    QList<QByteArray> added;
    for (const QByteArray &path : paths) {
        const quint64 hash = m_matcher.hash(path);
        if (indexHolds(path, hash))
            continue;
        // Indexed at once, so a path repeated later in the same round is seen as present; the rows are
        // taken back out below and inserted in one step, so that views hear of them all at once.
        m_hashes.append(hash);
        addToIndex(path, hash);
        added.append(path);
        m_items.append(path);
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
        m_hashes.insert(row, hash);
        addToIndex(path, hash);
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
    endResetModel();
    if (m_items.size() >= RowsHashedInTheBackground)
        startHashing();
}

void PhotoList::clear()
{
    replaceAll({});
}
