#pragma once

#include "UndoLog.h"
#include "platform/Trash.h"

/// Photos sent to the desktop's trash with their companions: undo brings every file back to its own name,
/// redo sends them again. Their rows leave the list whatever the options say.
class TrashCommand : public UndoCommand
{
    Q_DECLARE_TR_FUNCTIONS(TrashCommand)

public:
    explicit TrashCommand(QList<Trash::TrashedFile> files);

    QString undoText() const override;
    QString redoText() const override;
    QString newNameForDisplay() const override;
    /// Refused, with nothing moved, when an old name has been taken since, or a file is no longer in the
    /// trash as it was sent there.
    Result undo() override;
    /// Refused, with nothing moved, when a file is no longer the one that came back from the trash.
    Result redo() override;
    bool alwaysLeavesList() const override { return true; }

private:
    /// Keeps where the files are in the trash now, and the moves that took them there.
    void sentTo(QList<Trash::TrashedFile> files);

    QList<Trash::TrashedFile> m_files;
};
