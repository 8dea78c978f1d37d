#pragma once

#include <QByteArray>
#include <QString>

// What a new name may be: the rules every rename and the line under the photo apply alike.
namespace NameRules {

/// Why the file name (prefix, name, suffix and extension joined, the date included) cannot be given to a
/// photo in its own folder: a "/" or a NUL in it, or "." or ".." alone. Empty when it can.
QString whyNotInItsFolder(const QByteArray &fileName);

} // namespace NameRules
