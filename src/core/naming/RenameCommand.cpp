/*
 * Wraps one finished rename as an undo-log entry: the moves made, in order, and the identity of
 * the file each move moved, kept at the same index. Undo and redo first check every move against
 * the file system, and refuse with a message before anything moves. Only when every check passes
 * do they hand the whole list to Renamer::moveAll, which moves all or none. Undo reverses the
 * moves last to first, and redo replays them in their recorded order.
 */
#include "RenameCommand.h"

#include "FileNames.h"

RenameCommand::RenameCommand(QList<Move> moves, QList<FileSystem::FileIdentity> files, QByteArray typed)
    : m_files(std::move(files))
{
    m_moves = std::move(moves);
    typedName = std::move(typed);
}

QString RenameCommand::undoText() const
{
    // Built from the first move alone, however many companions moved with it.
    return tr("&Undo \"%1\" \u2192 \"%2\"")
        .arg(FileNames::forDisplay(FileNames::nameOf(m_moves.first().from)),
             FileNames::forDisplay(FileNames::nameOf(m_moves.first().to)));
}

QString RenameCommand::redoText() const
{
    return tr("&Redo rename");
}

UndoCommand::Result RenameCommand::undo()
{
    // Never replacing: an old name taken since is said, and nothing moves; nor is a file moved that is not
    // the one the rename put there.
    QList<Move> back;
    // Walking last to first builds back in reverse order: for a.CR2 moved to b.CR2 and then a.xmp
    // to b.xmp, back holds b.xmp to a.xmp, then b.CR2 to a.CR2.
    for (qsizetype move = m_moves.size() - 1; move >= 0; --move) {
        const Move &done = m_moves.at(move);
        if (FileSystem::entryExists(done.from))
            return { false,
                     tr("The rename cannot be undone: \"%1\" has been taken by another file since.")
                         .arg(FileNames::forDisplay(done.from)),
                     {} };
        // m_files.value gives a default identity past the list's end, and the identity read now
        // must equal the recorded one, so a different file under the new name stops the undo.
        if (FileSystem::entryIdentity(done.to) != m_files.value(move))
            return { false,
                     tr("The rename cannot be undone: \"%1\" is no longer the file that was renamed to that "
                        "name.")
                         .arg(FileNames::forDisplay(done.to)),
                     {} };
        back.append({ done.to, done.from });
    }
    const RenameResult result = Renamer::moveAll(back);
    // A takenName from moveAll means a name was taken while moving, after the checks above had
    // passed; any other refusal shows the system's details.
    if (!result.renamed)
        return { false,
                 result.takenName.isEmpty()
                     ? tr("The rename cannot be undone: %1").arg(result.details)
                     : tr("The rename cannot be undone: \"%1\" has been taken by another file since.")
                           .arg(FileNames::forDisplay(result.takenName)),
                 result.details };
    return { true, {}, {} };
}

UndoCommand::Result RenameCommand::redo()
{
    // Each move is checked in its recorded order, and the first failure returns with every file
    // still where it was.
    for (qsizetype move = 0; move < m_moves.size(); ++move) {
        const Move &done = m_moves.at(move);
        if (FileSystem::entryExists(done.to))
            return { false,
                     tr("The rename cannot be done again: \"%1\" has been taken by another file since.")
                         .arg(FileNames::forDisplay(done.to)),
                     {} };
        if (FileSystem::entryIdentity(done.from) != m_files.value(move))
            return { false,
                     tr("The rename cannot be done again: \"%1\" is no longer the file that was renamed.")
                         .arg(FileNames::forDisplay(done.from)),
                     {} };
    }
    const RenameResult result = Renamer::moveAll(m_moves);
    if (!result.renamed)
        return { false, tr("The rename cannot be done again: %1").arg(result.details), result.details };
    return { true, {}, {} };
}
