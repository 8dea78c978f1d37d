/*
 * Finds and takes a free name for a photo. candidate joins the name parts with an optional
 * "_counter", and firstFreeCounter walks the counters against the entries that exist. rename
 * repeats the check and the rename, so a name taken between them moves on to the next counter.
 * moveAll renames several files as one step and undoes the earlier moves when one fails.
 * renameTogether uses it to give a group of files one shared counter, each keeping its own
 * extension.
 */
#include "Renamer.h"

#include "platform/FileSystem.h"

#include <QCoreApplication>

#include <limits>

namespace Renamer {

namespace {

// The texts the user reads, for translation.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(Renamer)
};

} // namespace

QByteArray candidate(const NameParts &parts, int counter)
{
    QByteArray path = parts.folder + parts.prefix + parts.name + parts.suffix;
    // Counter 0 adds nothing: name "a" with extension ".jpg" gives "a.jpg", and counter 2 gives
    // "a_2.jpg".
    if (counter > 0)
        path += '_' + QByteArray::number(counter);
    return path + parts.extension;
}

int firstFreeCounter(const NameParts &parts, int from)
{
    int counter = from;
    if (FileSystem::entryExists(candidate(parts, counter))) {
        do
            ++counter;
        while (FileSystem::entryExists(candidate(parts, counter)));
        return counter;
    }
    // This is reached only when the plain candidate is free. The candidate in the system's
    // encoding is then checked, so a name that is free as spelt but taken in that encoding also
    // moves the counter on.
    while (FileSystem::entryExists(FileSystem::nameInSystemEncoding(candidate(parts, counter))))
        ++counter;
    return counter;
}

RenameResult rename(const QByteArray &photo, const NameParts &parts, const BeforeRename &beforeRename)
{
    // The bound keeps ++counter from overflowing int.
    for (int counter = 0; counter < std::numeric_limits<int>::max();) {
        counter = firstFreeCounter(parts, counter);
        const QByteArray target = candidate(parts, counter);
        if (beforeRename)
            beforeRename(target);
        FileSystem::RenameAttempt attempt = FileSystem::renameWithoutReplacing(photo, target);
        if (attempt.renamed)
            return { true, target, {}, photo };
        // A taken name skips the retry in the system's encoding and goes on to the next counter.
        if (!attempt.nameTaken) {
            const QByteArray systemPhoto = FileSystem::nameInSystemEncoding(photo);
            const QByteArray systemTarget = FileSystem::nameInSystemEncoding(target);
            if (systemPhoto != photo || systemTarget != target) {
                attempt = FileSystem::renameWithoutReplacing(systemPhoto, systemTarget);
                if (attempt.renamed)
                    return { true, systemTarget, {}, systemPhoto };
            }
            if (!attempt.nameTaken)
                return { false, {}, attempt.reason, {} };
        }
        // Someone took the name after it was found free: on to the next counter.
        ++counter;
    }
    return { false, {}, Text::tr("No free name is left"), {} };
}

MovesResult moveAll(const QList<Move> &moves, const BeforeRename &beforeRename)
{
    for (qsizetype done = 0; done < moves.size(); ++done) {
        const Move &move = moves.at(done);
        if (beforeRename)
            beforeRename(move.to);
        const FileSystem::RenameAttempt attempt = FileSystem::renameWithoutReplacing(move.from, move.to);
        if (attempt.renamed)
            continue;
        // Whatever went before goes back, last first. Their old names were theirs a moment ago.
        for (qsizetype back = done - 1; back >= 0; --back)
            FileSystem::renameWithoutReplacing(moves.at(back).to, moves.at(back).from);
        // nameTaken tells renameTogether whether to try the next counter or to give up with the
        // reason.
        return { false, attempt.nameTaken, move.to, attempt.reason };
    }
    return { true, false, {}, {} };
}

std::pair<QList<Move>, QString> renameTogether(const QList<QByteArray> &files, const QList<QByteArray> &tails,
                                               const NameParts &parts, const BeforeRename &beforeRename)
{
    // Each file keeps the shared name parts, with its own tail as the extension.
    const auto partsFor = [&](qsizetype file) {
        NameParts own = parts;
        own.extension = tails.at(file);
        return own;
    };
    for (int counter = 0; counter < std::numeric_limits<int>::max();) {
        // The first counter free for every file: a counter one of them refuses starts the round again.
        for (bool settled = false; !settled;) {
            settled = true;
            for (qsizetype file = 0; file < files.size(); ++file) {
                const int free = firstFreeCounter(partsFor(file), counter);
                if (free != counter) {
                    counter = free;
                    settled = false;
                }
            }
        }
        QList<Move> moves;
        for (qsizetype file = 0; file < files.size(); ++file)
            moves.append({ files.at(file), candidate(partsFor(file), counter) });
        const MovesResult result = moveAll(moves, beforeRename);
        if (result.moved)
            return { moves, {} };
        if (!result.nameTaken)
            return { {}, result.reason };
        // Someone took a name after it was found free: on to the next counter.
        ++counter;
    }
    return { {}, Text::tr("No free name is left") };
}

} // namespace Renamer
