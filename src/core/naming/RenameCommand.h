#pragma once

#include "UndoLog.h"
#include "platform/FileSystem.h"

/// A rename done: undo moves its files back, redo moves them to the new names again, never replacing one,
/// and only the files the rename moved.
class RenameCommand : public UndoCommand
{
    Q_DECLARE_TR_FUNCTIONS(RenameCommand)

public:
    /// The moves done, and the file each move moved, in the same order; an empty identity for a file gone.
    RenameCommand(QList<Move> moves, QList<FileSystem::FileIdentity> files, QByteArray typedName);

    QString undoText() const override;
    QString redoText() const override;
    /// Refused, with nothing moved, when an old name has been taken since or a new name no longer holds the
    /// file the rename moved there.
    Result undo() override;
    /// Refused, with nothing moved, when a new name has been taken since or an old name no longer holds the
    /// file the rename moved.
    Result redo() override;

private:
    QList<FileSystem::FileIdentity> m_files;
};
