#pragma once

#include "Renamer.h"
#include "platform/FileSystem.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

/// This run's renames, to undo and do again. It moves files back and forth, never replacing one, and only
/// the files that each rename moved; the list's rows are the session's.
class RenameHistory
{
    Q_DECLARE_TR_FUNCTIONS(RenameHistory)

public:
    /// One rename: the photo's move first, then its companions'; the rows that left the list.
    struct Rename
    {
        QList<Move> moves;
        QList<FileSystem::FileIdentity> files; // the file each move moved, in the same order
        QList<std::pair<int, QByteArray>> leftRows; // row and path, first to last, as the list stood
        QByteArray typedName; // the name typed for it, without prefix, suffix or counter
    };
    /// What an undo or a redo did: the rename, or why not.
    struct Step
    {
        std::optional<Rename> rename;
        QString reason;
        QString details;
    };

    /// The renames that can be undone, oldest first.
    const QList<Rename> &renames() const { return m_done; }
    /// The rename that redo would do again; none when there is nothing to redo.
    const Rename *nextRedo() const { return m_undone.isEmpty() ? nullptr : &m_undone.last(); }

    /// Records a new rename: what was undone before it can no longer be done again.
    void add(const Rename &rename);
    /// Records a rename done again by redo.
    void addRedone(const Rename &rename) { m_done.append(rename); }

    /// Puts the files of the rename at the index back under their old names. Refused, with nothing moved,
    /// when an old name has been taken since or a new name no longer holds the file the rename moved there.
    Step undo(qsizetype index);
    /// Moves the files of the last undone rename to its new names again, when they are still free and the
    /// old names still hold the files it moved; the rename comes back without its rows.
    Step redo();

private:
    QList<Rename> m_done;
    QList<Rename> m_undone;
};
