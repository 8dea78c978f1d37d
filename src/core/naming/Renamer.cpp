#include "Renamer.h"

#include "FileNames.h"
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

RenameResult rename(const QByteArray &photo, const NameParts &parts, const BeforeRename &beforeRename)
{
    int races = 0;
    for (int counter = 0; counter < std::numeric_limits<int>::max() && races < MaximumRaces; ++races) {
        counter = firstFreeCounter(parts, counter);
        const QByteArray target = candidate(parts, counter);
        if (beforeRename)
            beforeRename(target);
        FileSystem::RenameAttempt attempt = FileSystem::renameWithoutReplacing(photo, target);
        if (attempt.renamed)
            return { true, target, {}, photo };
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
        MovesResult result { false, attempt.nameTaken, move.to, move.from, attempt.reason, {}, {} };
        // On a file system that ignores letter case a file of this very group may hold the name.
        if (attempt.nameTaken) {
            const std::optional<FileSystem::FileIdentity> holder = FileSystem::entryIdentity(move.to);
            for (qsizetype earlier = 0; holder && earlier < done; ++earlier) {
                const std::optional<FileSystem::FileIdentity> moved
                    = FileSystem::entryIdentity(moves.at(earlier).to);
                if (moved && moved->device == holder->device && moved->inode == holder->inode)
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

QString detailsOf(const MovesResult &result)
{
    QString details = Text::tr("\"%1\" could not be renamed to \"%2\": %3")
                          .arg(FileNames::forDisplay(result.refusedFile),
                               FileNames::forDisplay(result.refused), result.reason);
    for (const Move &move : result.leftMoved)
        details += u'\n'
            + Text::tr("\"%1\" could not be put back and is now \"%2\".")
                  .arg(FileNames::forDisplay(move.from), FileNames::forDisplay(move.to));
    return details;
}

GroupRenameResult renameTogether(const QList<QByteArray> &files, const QList<QByteArray> &tails,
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
        return GroupRenameResult { {}, text, text };
    };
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
            return { moves, {}, {} };
        if (!result.takenByGroup.isEmpty()) {
            GroupRenameResult refused = sharing(result.takenByGroup, result.refusedFile, result.refused);
            if (!result.leftMoved.isEmpty())
                refused.details += u'\n' + detailsOf(result);
            return refused;
        }
        if (!result.nameTaken || !result.leftMoved.isEmpty())
            return { {}, result.reason, detailsOf(result) };
        // Someone took a name after it was found free: on to the next counter.
        ++counter;
    }
    return { {}, Text::tr("No free name is left"), {} };
}

} // namespace Renamer
