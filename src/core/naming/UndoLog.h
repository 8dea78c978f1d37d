#pragma once

#include "Renamer.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>

#include <memory>
#include <utility>

/// One step of this run that Undo takes back and Redo does again: a rename, a move to the trash, a change of
/// the whole list. It moves the files; the list's rows are the session's, put back and taken out again from
/// what the step records.
class UndoCommand
{
public:
    /// What taking the step back or doing it again did: done, or nothing moved and why.
    struct Result
    {
        bool done = false;
        QString reason;
        QString details;
    };
    /// A change of the whole list, and the list as it stood before it.
    enum class ListChange { None, Cleared, Loaded };
    struct ListBefore
    {
        ListChange change = ListChange::None;
        QList<QByteArray> paths;
        int row = -1;
        QByteArray photo; // the photo that was in front of the user
    };

    virtual ~UndoCommand() = default;
    /// The Undo entry's text while this is the step Undo takes back.
    virtual QString undoText() const = 0;
    /// The Redo entry's text while this is the step Redo does again; empty for a step that is not done again.
    virtual QString redoText() const { return {}; }
    /// Takes the step back; a refusal moves nothing.
    virtual Result undo() = 0;
    /// Does the step again; a refusal moves nothing.
    virtual Result redo() { return {}; }
    /// The list before a change of the whole list, for undo to put back; none for a step on files.
    virtual const ListBefore *listBefore() const { return nullptr; }
    /// True when the photo leaves the list whatever the options say: its file left the folder.
    virtual bool alwaysLeavesList() const { return false; }
    /// What the list of renamed photos says the photo is called now.
    virtual QString newNameForDisplay() const;
    /// The files the step moved, the photo's first: where each was, and where it went.
    const QList<Move> &moves() const { return m_moves; }

    QList<std::pair<int, QByteArray>> leftRows; // the rows the step took out: row and path, first to last
    QByteArray typedName; // the name typed for the step, without prefix, suffix or counter

protected:
    QList<Move> m_moves;
};

/// Clear list or Load list: undo puts the list back as it was; it is not done again.
class ListChangeCommand : public UndoCommand
{
    Q_DECLARE_TR_FUNCTIONS(ListChangeCommand)

public:
    explicit ListChangeCommand(ListBefore before)
        : m_before(std::move(before))
    {
    }
    QString undoText() const override;
    Result undo() override { return { true, {}, {} }; }
    const ListBefore *listBefore() const override { return &m_before; }

private:
    ListBefore m_before;
};

/// The steps of this run, to undo and do again, in one log: Undo takes back the newest, or any step on files
/// the user chooses; Redo does again what was taken back last.
class UndoLog
{
public:
    using Entry = std::shared_ptr<UndoCommand>;

    /// The steps that can be undone, oldest first.
    const QList<Entry> &entries() const { return m_done; }
    qsizetype size() const { return m_done.size(); }
    /// The step Undo takes back first; none when there is none.
    const UndoCommand *last() const { return m_done.isEmpty() ? nullptr : m_done.last().get(); }
    /// The step Redo does again; none when there is none.
    UndoCommand *nextRedo() const { return m_undone.isEmpty() ? nullptr : m_undone.last().get(); }
    /// The change of the whole list that Undo takes back first, if it is one.
    UndoCommand::ListChange undoableListChange() const;

    /// Records a step done. A step on files forgets what was taken back before it; a change of the list
    /// leaves it to be done again.
    void add(Entry step);
    /// Takes back the step at the index; once it is, it waits to be done again (a change of the list does
    /// not). The step is handed back with the result, none when the index names no step.
    std::pair<Entry, UndoCommand::Result> undo(qsizetype index);
    /// Does again the step taken back last; it is handed back with the result.
    std::pair<Entry, UndoCommand::Result> redo();
    /// The list changed in another way: the change of the whole list recorded can no longer come back.
    /// False when there was none.
    bool forgetListChange();

private:
    QList<Entry> m_done;
    QList<Entry> m_undone;
};
