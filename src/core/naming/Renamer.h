#pragma once

#include <QByteArray>
#include <QList>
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

/// One file's move from one name to another.
struct Move
{
    QByteArray from;
    QByteArray to;
    bool operator==(const Move &) const = default;
};

/// What a rename did: the moves made, or none and why. One shape for a photo alone, a photo with its
/// companions, an undo and a redo.
struct RenameResult
{
    bool renamed = false;
    QList<Move> moves; // the moves made, in order: the photo's first
    QString reason; // the text to show, when refused
    QString details; // which file would not move, where to, and the system's words; any file left moved
    QByteArray takenName; // the new name that another file took, when that was why
    /// Where the first file is now, once renamed.
    QByteArray newPath() const { return moves.isEmpty() ? QByteArray() : moves.first().to; }
};

namespace Renamer {

/// folder + prefix + name + suffix + extension; from counter 1 on, "_" + counter before the extension.
QByteArray candidate(const NameParts &parts, int counter);

/// The first counter from the given one whose candidate is free. When the plain candidate is taken the
/// counter runs until it is free; otherwise it runs while the candidate in the system's encoding is taken.
int firstFreeCounter(const NameParts &parts, int from);

/// The first counter from the given one free for every ending at once (the parts' extension replaced by
/// each ending in turn): the counter renameTogether tries first.
int firstCounterFreeForAll(const NameParts &parts, const QList<QByteArray> &endings, int from = 0);

/// Called with each name just before the photo is renamed to it; tests use it to race the rename.
using BeforeRename = std::function<void(const QByteArray &target)>;

/// How often a name found free may be taken by someone else before the rename gives up.
constexpr int MaximumRaces = 100;

/// Renames the photo to the first free candidate: renameTogether for one file.
RenameResult rename(const QByteArray &photo, const NameParts &parts, const BeforeRename &beforeRename = {});

/// Moves every file to its new name, never replacing anything, all or nothing: on a refusal the files
/// already moved go back to their names, and one that cannot is named in the details.
RenameResult moveAll(const QList<Move> &moves, const BeforeRename &beforeRename = {});

/// Renames files together, each to the parts' folder + prefix + name + suffix, "_" + counter from 1 on, then
/// its own ending (tails[i] for files[i]): at the first counter free for every one of them, all or nothing.
/// Never replaces an entry: a name taken between the check and the rename moves on to the next counter (at
/// most MaximumRaces times). Two files that would take the same name refuse the whole group before anything
/// moves. A refusal is retried once with every path in the system's encoding, when that changes them.
RenameResult renameTogether(const QList<QByteArray> &files, const QList<QByteArray> &tails,
                            const NameParts &parts, const BeforeRename &beforeRename = {});

} // namespace Renamer
