#pragma once

#include "Renamer.h"
#include "platform/FileSystem.h"

#include <QByteArray>
#include <QList>

#include <optional>

/// What a rename of a photo moves: the photo and, when asked, its companions, each with its ending after the
/// new name. It keeps the companions it found for the last photo planned, for the name foreseen at every
/// keystroke.
class RenamePlanner
{
public:
    struct Plan
    {
        NameParts parts; // the typed parts in the photo's folder
        QList<QByteArray> files; // the photo first
        QList<QByteArray>
            endings; // each file's ending after the new name: the photo's is the typed extension
    };

    /// A rename of the photo to the typed parts (their folder is ignored) as it would be done now. With
    /// knownCompanions, the companions found last time stand while the folder is unchanged since; a rename
    /// reads the folder afresh, as a coarse clock may not have ticked.
    Plan plan(const QByteArray &photo, const NameParts &typed, bool withCompanions, bool knownCompanions);

private:
    struct KnownCompanions
    {
        QByteArray photo;
        std::optional<FileSystem::FileIdentity> folder; // as it stood when they were read
        QList<QByteArray> companions;
    };
    std::optional<KnownCompanions> m_known;
};
