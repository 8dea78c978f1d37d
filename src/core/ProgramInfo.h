#pragma once

#include <QString>

/// The application name (element 0) and the version text shown in the about box (element 1).
inline const QString InfoPrograma[2] = {
    QStringLiteral("Olvo Photo Renamer"),
    QStringLiteral("Version 1.0/CDN 3748-10 (Metr\u00F4 Bel\u00E9m - Cidade L\u00EDder)"),
};

inline constexpr char ProgramFileVersion[] = "1.0.102.9";

/// The maker's one-line notice, in the about box and at the foot of the quick-start picture.
inline const QString MakerNotice = QStringLiteral("Olvo Photo Renamer is made by Tarsin.");
