#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

/// The pieces of the new name, as the file system's bytes, joined exactly as given.
struct NameParts
{
    QByteArray folder; // with its trailing separator
    QByteArray prefix;
    QByteArray name;
    QByteArray suffix;
    QByteArray extension; // normally with its dot
};

struct RenameResult
{
    bool renamed = false;
    QByteArray newPath; // where the photo is now, when renamed
    QString reason; // the system's words, when refused
};

namespace Renamer {

/// folder + prefix + name + suffix + extension; from counter 1 on, "_" + counter before the extension.
QByteArray candidate(const NameParts &parts, int counter);

/// The first counter from the given one whose candidate is free. When the plain candidate is taken the
/// counter runs until it is free; otherwise it runs while the candidate in the system's encoding is taken.
int firstFreeCounter(const NameParts &parts, int from);

/// Called with each name just before the photo is renamed to it; tests use it to race the rename.
using BeforeRename = std::function<void(const QByteArray &target)>;

/// Renames the photo to the first free candidate. Never replaces an entry: a name taken between the
/// check and the rename moves on to the next counter. A refusal is retried once with both paths in the
/// system's encoding, when that changes them.
RenameResult rename(const QByteArray &photo, const NameParts &parts, const BeforeRename &beforeRename = {});

} // namespace Renamer
