#include "Renamer.h"

#include "FileNames.h"
#include "NameRules.h"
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
    while (FileSystem::entryExists(FileSystem::nameInSystemEncoding(candidate(parts, counter))))
        ++counter;
    return counter;
}

namespace {

// What moving a group went through, for the caller to tell why.
struct MoveAttempt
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

MoveAttempt tryMoves(const QList<Move> &moves, const BeforeRename &beforeRename)
{
    for (qsizetype done = 0; done < moves.size(); ++done) {
        const Move &move = moves.at(done);
        if (beforeRename)
            beforeRename(move.to);
        const FileSystem::RenameAttempt attempt = FileSystem::renameWithoutReplacing(move.from, move.to);
        if (attempt.renamed)
            continue;
        MoveAttempt result { false, attempt.nameTaken, move.to, move.from, attempt.reason, {}, {} };
        // On a file system that ignores letter case a file of this very group may hold the name.
        if (attempt.nameTaken) {
            const std::optional<FileSystem::FileIdentity> holder = FileSystem::entryIdentity(move.to);
            for (qsizetype earlier = 0; holder && earlier < done; ++earlier) {
                if (FileSystem::entryIdentity(moves.at(earlier).to) == holder)
                    result.takenByGroup = moves.at(earlier).from;
            }
        }
        // Whatever went before goes back, last first. Their old names were theirs a moment ago; one that
        // cannot go back is said.
        for (qsizetype back = done - 1; back >= 0; --back) {
            if (!FileSystem::renameWithoutReplacing(moves.at(back).to, moves.at(back).from).renamed)
                result.leftMoved.prepend(moves.at(back));
        }
        return result;
    }
    return { true, false, {}, {}, {}, {}, {} };
}

// The details of a refused move: the file that would not move, where to, and the system's words; and any
// file that could not be put back.
QString detailsOf(const MoveAttempt &attempt)
{
    QString details = Text::tr("\"%1\" could not be renamed to \"%2\": %3")
                          .arg(FileNames::forDisplay(attempt.refusedFile),
                               FileNames::forDisplay(attempt.refused), attempt.reason);
    for (const Move &move : attempt.leftMoved)
        details += u'\n'
            + Text::tr("\"%1\" could not be put back and is now \"%2\".")
                  .arg(FileNames::forDisplay(move.from), FileNames::forDisplay(move.to));
    return details;
}

RenameResult refusal(const MoveAttempt &attempt)
{
    return {
        false, {}, attempt.reason, detailsOf(attempt), attempt.nameTaken ? attempt.refused : QByteArray()
    };
}

// The moves with every path in the system's encoding; empty when that changes none of them.
QList<Move> inSystemEncoding(const QList<Move> &moves)
{
    QList<Move> converted;
    bool changed = false;
    for (const Move &move : moves) {
        converted.append(
            { FileSystem::nameInSystemEncoding(move.from), FileSystem::nameInSystemEncoding(move.to) });
        changed = changed || converted.last() != move;
    }
    return changed ? converted : QList<Move>();
}

} // namespace

int firstCounterFreeForAll(const NameParts &parts, const QList<QByteArray> &endings, int from)
{
    int counter = from;
    // A counter one of them refuses starts the round again.
    for (bool settled = false; !settled;) {
        settled = true;
        for (const QByteArray &ending : endings) {
            NameParts own = parts;
            own.extension = ending;
            const int free = firstFreeCounter(own, counter);
            if (free != counter) {
                counter = free;
                settled = false;
            }
        }
    }
    return counter;
}

RenameResult rename(const QByteArray &photo, const NameParts &parts, const BeforeRename &beforeRename)
{
    return renameTogether({ photo }, { parts.extension }, parts, beforeRename);
}

RenameResult moveAll(const QList<Move> &moves, const BeforeRename &beforeRename)
{
    const MoveAttempt attempt = tryMoves(moves, beforeRename);
    if (!attempt.moved)
        return refusal(attempt);
    return { true, moves, {}, {}, {} };
}

RenameResult renameTogether(const QList<QByteArray> &files, const QList<QByteArray> &tails,
                            const NameParts &parts, const BeforeRename &beforeRename)
{
    const auto partsFor = [&](qsizetype file) {
        NameParts own = parts;
        own.extension = tails.at(file);
        return own;
    };
    // The message names both files; it is the details of the box too, whose text stays the general one.
    const auto sharing = [&](const QByteArray &one, const QByteArray &other, const QByteArray &target) {
        const QString text = Text::tr("\"%1\" and \"%2\" would both be named \"%3\", so nothing was renamed.")
                                 .arg(FileNames::forDisplay(one), FileNames::forDisplay(other),
                                      FileNames::forDisplay(FileNames::nameOf(target)));
        return RenameResult { false, {}, text, text, {} };
    };
    // Every name stays in the folder: one that would leave it is refused before anything moves.
    for (qsizetype file = 0; file < files.size(); ++file) {
        const NameParts own = partsFor(file);
        const QString outside
            = NameRules::whyNotInItsFolder(own.prefix + own.name + own.suffix + own.extension);
        if (!outside.isEmpty())
            return { false, {}, outside, outside, {} };
    }
    // Two files with the same ending would want the same name at every counter: the first move would take
    // it from the second for ever.
    for (qsizetype file = 0; file < files.size(); ++file) {
        for (qsizetype other = 0; other < file; ++other) {
            if (tails.at(file) == tails.at(other))
                return sharing(files.at(other), files.at(file), candidate(partsFor(file), 0));
        }
    }
    int races = 0;
    for (int counter = 0; counter < std::numeric_limits<int>::max() && races < MaximumRaces; ++races) {
        counter = firstCounterFreeForAll(parts, tails, counter);
        QList<Move> moves;
        for (qsizetype file = 0; file < files.size(); ++file)
            moves.append({ files.at(file), candidate(partsFor(file), counter) });
        MoveAttempt attempt = tryMoves(moves, beforeRename);
        if (!attempt.moved && !attempt.nameTaken && attempt.leftMoved.isEmpty()) {
            // Refused for another cause, all put back: once more with the names as the locale writes them,
            // for a file system that takes its names in that encoding.
            const QList<Move> converted = inSystemEncoding(moves);
            if (!converted.isEmpty()) {
                const MoveAttempt again = tryMoves(converted, beforeRename);
                if (again.moved)
                    return { true, converted, {}, {}, {} };
                if (again.nameTaken || !again.leftMoved.isEmpty())
                    attempt = again;
            }
        }
        if (attempt.moved)
            return { true, moves, {}, {}, {} };
        if (!attempt.takenByGroup.isEmpty()) {
            RenameResult refused = sharing(attempt.takenByGroup, attempt.refusedFile, attempt.refused);
            if (!attempt.leftMoved.isEmpty())
                refused.details += u'\n' + detailsOf(attempt);
            return refused;
        }
        if (!attempt.nameTaken || !attempt.leftMoved.isEmpty())
            return refusal(attempt);
        // Someone took a name after it was found free: on to the next counter.
        ++counter;
    }
    return { false, {}, Text::tr("No free name is left"), {}, {} };
}

} // namespace Renamer
