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
    for (int counter = 0; counter < std::numeric_limits<int>::max();) {
        counter = firstFreeCounter(parts, counter);
        const QByteArray target = candidate(parts, counter);
        if (beforeRename)
            beforeRename(target);
        FileSystem::RenameAttempt attempt = FileSystem::renameWithoutReplacing(photo, target);
        if (attempt.renamed)
            return { true, target, {} };
        if (!attempt.nameTaken) {
            const QByteArray systemPhoto = FileSystem::nameInSystemEncoding(photo);
            const QByteArray systemTarget = FileSystem::nameInSystemEncoding(target);
            if (systemPhoto != photo || systemTarget != target) {
                attempt = FileSystem::renameWithoutReplacing(systemPhoto, systemTarget);
                if (attempt.renamed)
                    return { true, systemTarget, {} };
            }
            if (!attempt.nameTaken)
                return { false, {}, attempt.reason };
        }
        // Someone took the name after it was found free: on to the next counter.
        ++counter;
    }
    return { false, {}, Text::tr("No free name is left") };
}

} // namespace Renamer
