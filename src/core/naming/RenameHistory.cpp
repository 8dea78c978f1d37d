/*
 * Keeps this run's renames in two lists: the done ones, which can be undone, and the undone ones,
 * which redo takes back from the end. Undo and redo check each move against the file system before
 * moving anything, then move the whole group with Renamer::moveAll. Only a success shifts a record
 * between the lists, so a refused step leaves both lists unchanged and can be tried again.
 */
#include "RenameHistory.h"

#include "FileNames.h"

void RenameHistory::add(const Rename &rename)
{
    // Any new rename empties the redo list, so redo never reaches a rename undone before it.
    m_undone.clear();
    m_done.append(rename);
}

RenameHistory::Step RenameHistory::undo(qsizetype index)
{
    // An index out of range gives an empty Step: no rename and no reason.
    if (index < 0 || index >= m_done.size())
        return {};
    // Copied rather than referenced, since the record is removed from m_done before it is
    // returned.
    const Rename record = m_done.at(index);
    // Never replacing: an old name taken since is said, and nothing moves; nor is a file moved that is not
    // the one the rename put there.
    QList<Move> back;
    // Last to first, so companions go back before the photo, the reverse of the order in which
    // they moved.
    for (qsizetype move = record.moves.size() - 1; move >= 0; --move) {
        const Move &done = record.moves.at(move);
        if (FileSystem::entryExists(done.from))
            return { std::nullopt,
                     tr("The rename cannot be undone: \"%1\" has been taken by another file since.")
                         .arg(FileNames::forDisplay(done.from)),
                     {} };
        if (FileSystem::entryIdentity(done.to) != record.files.value(move))
            return { std::nullopt,
                     tr("The rename cannot be undone: \"%1\" is no longer the file that was renamed to that "
                        "name.")
                         .arg(FileNames::forDisplay(done.to)),
                     {} };
        back.append({ done.to, done.from });
    }
    const RenameResult result = Renamer::moveAll(back);
    if (!result.renamed)
        return { std::nullopt,
                 result.takenName.isEmpty()
                     ? tr("The rename cannot be undone: %1").arg(result.details)
                     : tr("The rename cannot be undone: \"%1\" has been taken by another file since.")
                           .arg(FileNames::forDisplay(result.takenName)),
                 result.details };
    // Any index may be undone, not only the last; the record goes to the end of m_undone, so redo
    // takes the most recently undone first.
    m_done.removeAt(index);
    m_undone.append(record);
    return { record, {}, {} };
}

RenameHistory::Step RenameHistory::redo()
{
    if (m_undone.isEmpty())
        return {};
    Rename record = m_undone.last();
    for (qsizetype move = 0; move < record.moves.size(); ++move) {
        const Move &done = record.moves.at(move);
        if (FileSystem::entryExists(done.to))
            return { std::nullopt,
                     tr("The rename cannot be done again: \"%1\" has been taken by another file since.")
                         .arg(FileNames::forDisplay(done.to)),
                     {} };
        if (FileSystem::entryIdentity(done.from) != record.files.value(move))
            return { std::nullopt,
                     tr("The rename cannot be done again: \"%1\" is no longer the file that was renamed.")
                         .arg(FileNames::forDisplay(done.from)),
                     {} };
    }
    const RenameResult result = Renamer::moveAll(record.moves);
    if (!result.renamed)
        return { std::nullopt, tr("The rename cannot be done again: %1").arg(result.details),
                 result.details };
    // m_done is not changed here; addRedone is what appends a redone rename to it.
    m_undone.removeLast();
    // Cleared only in the returned copy, once the record has left m_undone.
    record.leftRows.clear();
    return { record, {}, {} };
}
