/*
 * Keeps two stacks of shared steps, m_done for Undo and m_undone for Redo. Steps on files pass
 * between them as undo and redo succeed; a list change leaves m_done when undone and never enters
 * m_undone, so it comes back once only.
 */
#include "UndoLog.h"

#include "FileNames.h"

#include <algorithm>

QString UndoCommand::newNameForDisplay() const
{
    return m_moves.isEmpty() ? QString() : FileNames::forDisplay(FileNames::nameOf(m_moves.first().to));
}

QString ListChangeCommand::undoText() const
{
    return m_before.change == ListChange::Loaded ? tr("&Undo load list") : tr("&Undo clear list");
}

UndoCommand::ListChange UndoLog::undoableListChange() const
{
    const UndoCommand *step = last();
    return step && step->listBefore() ? step->listBefore()->change : UndoCommand::ListChange::None;
}

void UndoLog::add(Entry step)
{
    // Only a step on files drops pending redos, so a Redo still works after Clear list or Load
    // list.
    if (!step->listBefore())
        m_undone.clear();
    m_done.append(std::move(step));
}

std::pair<UndoLog::Entry, UndoCommand::Result> UndoLog::undo(qsizetype index)
{
    if (index < 0 || index >= m_done.size())
        return {};
    Entry step = m_done.at(index);
    const UndoCommand::Result result = step->undo();
    // On refusal the step stays in m_done to be tried again, and is still handed back so the
    // caller can show the reason.
    if (result.done) {
        m_done.removeAt(index);
        if (!step->listBefore())
            m_undone.append(step);
    }
    return { std::move(step), result };
}

std::pair<UndoLog::Entry, UndoCommand::Result> UndoLog::redo()
{
    if (m_undone.isEmpty())
        return {};
    Entry step = m_undone.last();
    const UndoCommand::Result result = step->redo();
    if (result.done) {
        m_undone.removeLast();
        m_done.append(step);
    }
    return { std::move(step), result };
}

bool UndoLog::forgetListChange()
{
    // True when at least one list change was dropped.
    return m_done.removeIf([](const Entry &step) { return step->listBefore() != nullptr; }) > 0;
}
