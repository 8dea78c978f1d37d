#pragma once

#include "Version.h"

#include <QCoreApplication>
#include <QString>

namespace ProgramInfo {

/// The application's name, in the title bar and the about box.
inline QString applicationName()
{
    return QCoreApplication::translate("ProgramInfo", "Olvo Photo Renamer");
}

/// The version as the about box shows it.
inline QString versionText()
{
    // The escape ends its literal: Qt's translation tool would read "\u00EDde" as one character.
    return QCoreApplication::translate("ProgramInfo",
                                       "Version %1/CDN 3748-10 (Metr\u00F4 Bel\u00E9m - Cidade L\u00ED"
                                       "der)")
        .arg(QLatin1StringView(ProgramShortVersion));
}

/// The maker's one-line notice, in the about box and at the foot of the quick-start picture.
inline QString makerNotice()
{
    return QCoreApplication::translate("ProgramInfo", "Olvo Photo Renamer is made by Tarsin.");
}

} // namespace ProgramInfo
