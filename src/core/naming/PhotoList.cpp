#include "PhotoList.h"

#include "FileNames.h"

#include <algorithm>
#include <utility>

namespace {

// The paths as they are, each with the file it names now.
QList<FolderScan::TakenPath> withTheirFiles(const QList<QByteArray> &paths)
{
    QList<FolderScan::TakenPath> taken;
    taken.reserve(paths.size());
    for (const QByteArray &path : paths) {
        const auto [device, inode] = PhotoLookup::fileNamedBy(path);
        taken.append({ path, device, inode });
    }
    return taken;
}

} // namespace

PhotoList::PhotoList(QObject *parent)
    : QAbstractListModel(parent)
{
}

PhotoList::~PhotoList() = default;

void PhotoList::lookupBuilt()
{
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

bool PhotoList::contains(const QByteArray &path) const
{
    takeInHeldBack();
    m_lookup.indexAll();
    return m_lookup.holds(path, m_lookup.hash(path));
}

QList<int> PhotoList::rowsEqualTo(const QByteArray &path) const
{
    takeInHeldBack();
    return m_lookup.rowsEqualTo(path);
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
    if (!m_heldBack.isEmpty() && m_lookup.beingBuilt()) {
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
    if (m_lookup.beingBuilt()) {
        m_heldBack.append({ paths, letterCaseIgnored });
        return;
    }
    takeInHeldBack();
    appendEachTaken(paths, letterCaseIgnored);
}

void PhotoList::appendEachTaken(const QList<FolderScan::TakenPath> &paths, bool letterCaseIgnored)
{
    m_lookup.indexAll();
    // Room for all of them at once, rather than growing (and rehashing) again and again on the way; at least
    // twice the room there was, as a long list comes in slices, each of which would otherwise copy it all.
    m_lookup.makeRoomFor(paths.size());
    if (m_items.capacity() < m_items.size() + paths.size())
        m_items.reserve(std::max(m_items.size() + paths.size(), 2 * m_items.size()));
    QList<QByteArray> added;
    for (const FolderScan::TakenPath &taken : paths) {
        const quint64 hash = m_lookup.hash(taken.path);
        const PhotoLookup::FileKey file { taken.device, taken.inode };
        if ((letterCaseIgnored && m_lookup.holds(taken.path, hash)) || m_lookup.fileListed(file))
            continue;
        // Indexed at once, so a path repeated later in the same round is seen as present; the rows are
        // taken back out below and inserted in one step, so that views hear of them all at once.
        m_lookup.add(taken.path, hash, file);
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
    m_lookup.remove(row);
    m_items.removeAt(row);
    endRemoveRows();
}

void PhotoList::insert(int row, const QByteArray &path)
{
    takeInHeldBack();
    row = std::clamp(row, 0, count());
    beginInsertRows({}, row, row);
    m_lookup.insert(row, path);
    m_items.insert(row, path);
    endInsertRows();
}

void PhotoList::replaceAll(const QList<QByteArray> &paths, const QList<PhotoLookup::FileKey> &files)
{
    m_lookup.clear();
    m_heldBack.clear(); // what they would have been added to goes
    beginResetModel();
    m_items = paths;
    endResetModel();
    m_lookup.buildInBackground(
        this, [this] { lookupBuilt(); }, files);
}

void PhotoList::reserve(qsizetype rows)
{
    m_items.reserve(rows);
    m_lookup.reserve(rows);
}

void PhotoList::clear()
{
    replaceAll({});
}
