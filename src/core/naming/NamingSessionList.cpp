// The list side of the naming session: what comes into the list (chosen, dropped, handed over, read from a
// list file, a camera's RAW folded into its JPEG's row), what leaves it after a step, and Clear list.
#include "NamingSession.h"

#include "Failure.h"
#include "ListFile.h"
#include "PhotoList.h"
#include "platform/FileSystem.h"

#include <QItemSelectionModel>

#include <algorithm>
#include <future>

void NamingSession::addChosen(const QList<QByteArray> &paths)
{
    forgetListBefore();
    appendTaken({ { FolderScan::take(paths), true } });
    selectRow(0);
}

void NamingSession::appendListed(const FolderScan::Listed &listed)
{
    forgetListBefore();
    appendTaken(listed.runs);
}

void NamingSession::appendTaken(QList<std::pair<QList<FolderScan::TakenPath>, bool>> runs)
{
    QList<FolderScan::TakenPath> batch;
    if (runs.size() == 1) {
        batch = runs.first().first; // shared, not copied
    } else {
        for (const auto &run : std::as_const(runs))
            batch += run.first;
    }
    // A RAW and the JPEG or HEIF of its shot are one row, the JPEG's: the RAW goes along with it.
    ShotPairs::Fold fold;
    if (m_options.renameCompanions)
        fold = m_shotPairs.fold(batch, listedForShotPairs(), currentRow());
    else
        m_shotPairs.takeInUnfolded(batch);
    if (!fold.goingAlong.isEmpty() || !fold.takingRows.isEmpty()) {
        QList<bool> appended(batch.size(), true);
        for (const qsizetype index : std::as_const(fold.goingAlong))
            appended[index] = false;
        for (const auto &[row, index] : std::as_const(fold.takingRows)) {
            replaceRow(row, batch.at(index).path);
            appended[index] = false;
        }
        qsizetype index = 0;
        for (auto &run : runs) {
            QList<FolderScan::TakenPath> kept;
            kept.reserve(run.first.size());
            for (const FolderScan::TakenPath &taken : std::as_const(run.first)) {
                if (appended.at(index++))
                    kept.append(taken);
            }
            run.first = kept;
        }
    }
    for (const auto &[paths, letterCaseIgnored] : std::as_const(runs))
        m_photos->appendTaken(paths, letterCaseIgnored);
}

ShotPairs::Listed NamingSession::listedForShotPairs() const
{
    const auto rowsHolding = [this](const QByteArray &path) {
        // The lookup answers at once; the rows are looked for only when it holds the path.
        if (!m_photos->contains(path))
            return QList<int>();
        QList<int> rows = m_photos->rowsEqualTo(path);
        rows.removeIf([&](int row) { return !FileSystem::entryExists(m_photos->at(row)); });
        return rows;
    };
    return { rowsHolding, [this](int row) {
                return m_photos->at(row);
            } };
}

void NamingSession::replaceRow(int row, const QByteArray &path)
{
    const QByteArray before = m_photos->at(row);
    m_photos->removeAt(row);
    m_photos->insert(row, path);
    // A name typed for the photo the row stood for stays with the row.
    if (const std::optional<QByteArray> typed = typedNameFor(before)) {
        m_typedNames.remove(before);
        keepTypedName(path, *typed);
    }
}

void NamingSession::appendHandedOver(FolderScan::Listed slice, HandOver how)
{
    if (how == HandOver::ByAnotherStart) {
        for (auto &run : slice.runs)
            run.second = true;
    }
    appendListed(slice);
}

bool NamingSession::selectAfterHandOver(const FolderScan::Listed &listed, HandOver how)
{
    if (how == HandOver::AtStart) {
        if (hasSelection() || m_photos->count() == 0)
            return false;
        selectRow(0);
        return true;
    }
    if (how != HandOver::ByAnotherStart)
        return false;
    const auto run = std::find_if(listed.runs.cbegin(), listed.runs.cend(),
                                  [](const auto &run) { return !run.first.isEmpty(); });
    if (run == listed.runs.cend())
        return false;
    // Most often it was just appended: found by its bytes from the end, without waiting for the lookup of a
    // long list to be built. The list may hold it already under another letter case, and then it was not
    // listed again.
    const QByteArray &first = run->first.first().path;
    for (int row = m_photos->count() - 1; row >= 0; --row) {
        if (m_photos->at(row) == first) {
            selectRow(row);
            return true;
        }
    }
    if (selectRowHolding(first, true))
        return true;
    // A RAW that went along with the JPEG of its shot is shown by the JPEG's row, and the other way round.
    const std::optional<int> partner = m_shotPairs.rowOfPartner(first, listedForShotPairs());
    if (partner)
        selectRow(*partner);
    return partner.has_value();
}

void NamingSession::clear()
{
    // Clearing an empty list again must not take the list that Undo would bring back.
    if (m_photos->items().isEmpty())
        return;
    keepListBefore(ListChange::Cleared);
    m_photos->clear();
    m_currentPhoto.clear();
    m_currentFile.reset();
    emit undoChanged();
}

void NamingSession::keepListBefore(ListChange change)
{
    m_log.add(std::make_shared<ListChangeCommand>(
        UndoCommand::ListBefore { change, m_photos->items(), currentRow(), m_currentPhoto }));
}

void NamingSession::forgetListBefore()
{
    if (m_log.forgetListChange())
        emit undoChanged();
}

void NamingSession::saveList(const QByteArray &path) const
{
    ListFile::write(path, m_photos->items());
}

QList<FolderScan::TakenPath> NamingSession::readList(const QByteArray &path)
{
    QList<QByteArray> items;
    try {
        items = ListFile::read(path);
    } catch (const Failure &) {
        // The first attempt's failure is not shown: the name is tried once more in the locale's encoding,
        // and only that attempt's failure is.
        const QByteArray converted = FileSystem::nameInSystemEncoding(path);
        if (converted == path)
            throw;
        items = ListFile::read(converted);
    }
    return FolderScan::oncePerFile(FolderScan::take(std::move(items)));
}

NamingSession::LoadedList NamingSession::prepareLoadedList(const QList<FolderScan::TakenPath> &taken,
                                                           bool renameCompanions)
{
    LoadedList loaded;
    // The list they replace holds none of their partners: a RAW goes along only with a JPEG among them.
    const auto fold = [&] {
        if (!renameCompanions) {
            loaded.seen.takeInUnfolded(taken);
            return QList<qsizetype>();
        }
        const ShotPairs::Listed none { [](const QByteArray &) { return QList<int>(); },
                                       [](int) {
                                           return QByteArray();
                                       } };
        return loaded.seen.fold(taken, none, -1).goingAlong;
    };
    // A long list's pairs are worked out on another thread while its paths and files are copied.
    constexpr qsizetype FoldedAlongside = 100000;
    std::future<QList<qsizetype>> folding;
    if (taken.size() >= FoldedAlongside)
        folding = std::async(std::launch::async, fold);
    loaded.paths.resize(taken.size());
    loaded.files.resize(taken.size());
    QByteArray *const paths = loaded.paths.data();
    PhotoLookup::FileKey *const files = loaded.files.data();
    for (qsizetype at = 0; at < taken.size(); ++at) {
        const FolderScan::TakenPath &one = taken.at(at);
        paths[at] = one.path;
        files[at] = { one.device, one.inode };
    }
    const QList<qsizetype> goingAlong = folding.valid() ? folding.get() : fold();
    // Taken out in one pass: a list of a hundred thousand pairs would otherwise move its tail once for each.
    if (!goingAlong.isEmpty()) {
        QList<bool> leaving(taken.size(), false);
        for (const qsizetype index : goingAlong)
            leaving[index] = true;
        qsizetype kept = 0;
        for (qsizetype at = 0; at < taken.size(); ++at) {
            if (leaving.at(at))
                continue;
            if (kept != at) {
                paths[kept] = std::move(paths[at]);
                files[kept] = files[at];
            }
            ++kept;
        }
        loaded.paths.resize(kept);
        loaded.files.resize(kept);
    }
    return loaded;
}

void NamingSession::takeLoadedList(LoadedList loaded)
{
    m_shotPairs.takeIn(std::move(loaded.seen));
    keepListBefore(ListChange::Loaded);
    m_photos->replaceAll(loaded.paths, loaded.files);
    emit undoChanged();
}

void NamingSession::loadList(const QByteArray &path)
{
    takeLoadedList(prepareLoadedList(readList(path), m_options.renameCompanions));
    if (m_photos->count() > 0)
        selectRow(0);
}

QList<int> NamingSession::rowsNaming(const QByteArray &photo) const
{
    // Byte for byte the same path, or equal to it with letter case ignored and the very same entry (as on a
    // file system that ignores case). Another file whose name differs only in case stays.
    const std::optional<FileSystem::FileIdentity> identity = FileSystem::entryIdentity(photo);
    QList<int> rows = m_photos->rowsEqualTo(photo);
    rows.removeIf([&](int row) {
        const QByteArray &listed = m_photos->at(row);
        if (listed == photo)
            return false;
        const std::optional<FileSystem::FileIdentity> other = FileSystem::entryIdentity(listed);
        return !identity || !other || other->device != identity->device || other->inode != identity->inode;
    });
    return rows;
}

QList<int> NamingSession::rowsNamingAny(const QList<QByteArray> &files) const
{
    QList<int> rows;
    for (const QByteArray &file : files)
        rows += rowsNaming(file);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

NamingSession::AfterRename NamingSession::removeRowsAndSelectFollower(const QList<int> &leaving,
                                                                      UndoCommand &step)
{
    if (leaving.isEmpty())
        return AfterRename::ListUnchanged;
    for (const int row : leaving)
        step.leftRows.append({ row, m_photos->at(row) });
    // The photo that followed the selected row takes its place; after the last one the list starts again
    // at the first.
    const int selected = currentRow();
    int follower = selected + 1;
    while (leaving.contains(follower))
        ++follower;
    const auto leavingBefore
        = std::count_if(leaving.cbegin(), leaving.cend(), [&](int row) { return row < follower; });
    m_photos->removeRowsAt(leaving);
    if (m_photos->count() == 0) {
        m_currentPhoto.clear();
        return AfterRename::ListEmptied;
    }
    const int next = follower - int(leavingBefore);
    selectRow(next < m_photos->count() ? next : 0);
    return AfterRename::ShowSelected;
}

bool NamingSession::selectRowHolding(const QByteArray &path, bool orWithLetterCaseIgnored)
{
    const QList<int> rows = m_photos->rowsEqualTo(path);
    const auto own
        = std::find_if(rows.cbegin(), rows.cend(), [&](int row) { return m_photos->at(row) == path; });
    if (own != rows.cend())
        selectRow(*own);
    else if (orWithLetterCaseIgnored && !rows.isEmpty())
        selectRow(rows.first());
    else
        return false;
    return true;
}
