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

struct RenameResult
{
    bool renamed = false;
    QByteArray newPath; // where the photo is now, when renamed
    QString reason; // the system's words, when refused
    QByteArray oldPath; // the name the rename took it from (in the system's encoding when it had to be)
};

/// One file's move from one name to another.
struct Move
{
    QByteArray from;
    QByteArray to;
    bool operator==(const Move &) const = default;
};

/// What moving several files together did.
struct MovesResult
{
    bool moved = false;
    bool nameTaken = false; // refused because a new name was taken
    QByteArray refused; // the new name that was refused
    QByteArray refusedFile; // the file that was to take it
    QString reason; // the system's words, when refused
    /// The file moved earlier in the same group that took the refused name itself (a file system that
    /// ignores letter case); empty when another file had it.
    QByteArray takenByGroup;
    /// Files that could not be put back under their old names after the refusal: they are at their new ones.
    QList<Move> leftMoved;
};

namespace Renamer {

/// folder + prefix + name + suffix + extension; from counter 1 on, "_" + counter before the extension.
QByteArray candidate(const NameParts &parts, int counter);

/// The first counter from the given one whose candidate is free. When the plain candidate is taken the
/// counter runs until it is free; otherwise it runs while the candidate in the system's encoding is taken.
int firstFreeCounter(const NameParts &parts, int from);

/// Called with each name just before the photo is renamed to it; tests use it to race the rename.
using BeforeRename = std::function<void(const QByteArray &target)>;

/// How often a name found free may be taken by someone else before the rename gives up.
constexpr int MaximumRaces = 100;

/// Renames the photo to the first free candidate. Never replaces an entry: a name taken between the
/// check and the rename moves on to the next counter (at most MaximumRaces times). A refusal is retried once
/// with both paths in the system's encoding, when that changes them.
RenameResult rename(const QByteArray &photo, const NameParts &parts, const BeforeRename &beforeRename = {});

/// Moves every file to its new name, never replacing anything, all or nothing: on a refusal the files
/// already moved go back to their names.
MovesResult moveAll(const QList<Move> &moves, const BeforeRename &beforeRename = {});

/// What renaming files together did: the moves made, in order, or none and why.
struct GroupRenameResult
{
    QList<Move> moves;
    QString reason; // the text to show, when refused
    QString details; // which file would not move, and the system's words
};

/// Renames files together, each to the parts' folder + prefix + name + suffix, "_" + counter from 1 on, then
/// its own ending (tails[i] for files[i]): at the first counter free for every one of them, all or nothing.
/// Two files that would take the same name refuse the whole group before anything moves.
GroupRenameResult renameTogether(const QList<QByteArray> &files, const QList<QByteArray> &tails,
                                 const NameParts &parts, const BeforeRename &beforeRename = {});

/// The details of a refused group move: the file that would not move, where to, and the system's words;
/// and any file that could not be put back.
QString detailsOf(const MovesResult &result);

} // namespace Renamer
