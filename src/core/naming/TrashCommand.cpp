/*
 * Carries out undo and redo of sending photos to the trash through Trash::restore and
 * Trash::moveToTrash. sentTo runs at construction and again after each redo that moves, so m_files
 * and m_moves always describe where the files lie now.
 */
#include "TrashCommand.h"

#include "FileNames.h"

TrashCommand::TrashCommand(QList<Trash::TrashedFile> files)
{
    sentTo(std::move(files));
}

void TrashCommand::sentTo(QList<Trash::TrashedFile> files)
{
    m_files = std::move(files);
    // Cleared because sentTo runs again after each redo; without it the moves of every trip would
    // pile up.
    m_moves.clear();
    for (const Trash::TrashedFile &file : m_files)
        m_moves.append({ file.originalPath, file.trashedPath });
}

QString TrashCommand::undoText() const
{
    return tr("&Undo moving \"%1\" to the trash")
        .arg(FileNames::forDisplay(FileNames::nameOf(m_files.first().originalPath)));
}

QString TrashCommand::redoText() const
{
    return tr("&Redo move to trash");
}

QString TrashCommand::newNameForDisplay() const
{
    return tr("In the trash");
}

UndoCommand::Result TrashCommand::undo()
{
    const Trash::TrashResult result = Trash::restore(m_files);
    return { result.moved, result.reason, result.details };
}

UndoCommand::Result TrashCommand::redo()
{
    QList<QByteArray> files;
    QList<FileSystem::FileIdentity> identities;
    for (const Trash::TrashedFile &file : m_files) {
        files.append(file.originalPath);
        identities.append(file.identity);
    }
    // The identities kept from the last trip let the trash refuse files that changed since; on
    // success the trashed paths it hands back replace the old ones.
    Trash::TrashResult result = Trash::moveToTrash(files, identities);
    if (result.moved)
        sentTo(std::move(result.files));
    return { result.moved, result.reason, result.details };
}
