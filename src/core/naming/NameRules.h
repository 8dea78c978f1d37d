#pragma once

#include "Renamer.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <optional>

// What a new name may be: the rules every rename and the line under the photo apply alike.
namespace NameRules {

/// Why the file name (prefix, name, suffix and extension joined, the date included) cannot be given to a
/// photo in its own folder: a "/" or a NUL in it, or "." or ".." alone. Empty when it can.
QString whyNotInItsFolder(const QByteArray &fileName);

/// The parts with the day the photo was taken ("2024-07-14") and a separator before the prefix: "_" while
/// spaces become underscores, else a space. Unchanged without a date.
NameParts withDateTaken(NameParts parts, const std::optional<QDate> &taken, bool spaceToUnderscore);

/// The text to put in the name box for text typed into it: "_" for a plain space while spaces become
/// underscores, else the text itself.
QString typedIntoName(const QString &typed, bool spaceToUnderscore);

} // namespace NameRules
