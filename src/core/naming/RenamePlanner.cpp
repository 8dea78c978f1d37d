#include "RenamePlanner.h"

#include "Companions.h"
#include "FileNames.h"

RenamePlanner::Plan RenamePlanner::plan(const QByteArray &photo, const NameParts &typed, bool withCompanions,
                                        bool knownCompanions)
{
    Plan planned { typed, { photo }, { typed.extension } };
    planned.parts.folder = FileNames::folderOf(photo);
    if (!withCompanions)
        return planned;
    // Every keystroke asks for the name Return would give; the folder, maybe of thousands of files, is read
    // again only when an entry in it has come, gone or been renamed.
    const QByteArray &folder = planned.parts.folder;
    const std::optional<FileSystem::FileIdentity> folderNow
        = FileSystem::entryIdentity(folder.isEmpty() ? QByteArray(".") : folder);
    if (!knownCompanions || !m_known || m_known->photo != photo || !folderNow || m_known->folder != folderNow)
        m_known = KnownCompanions { photo, folderNow, Companions::of(photo) };
    // The photo takes the typed extension, each companion its own ending after the new name.
    for (const QByteArray &companion : std::as_const(m_known->companions)) {
        planned.files.append(companion);
        planned.endings.append(Companions::newEnding(photo, companion, typed.extension));
    }
    return planned;
}
