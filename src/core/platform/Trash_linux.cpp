#include "Trash.h"

#include "TrashPlace.h"

#include <QCoreApplication>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <ctime>

namespace Trash {

namespace {

// The texts the user reads, for translation.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(Trash)
};

// Past this many names taken in one trash ("photo 2.jpg", "photo 3.jpg", ...) something else is wrong.
constexpr int MaximumTrashNames = 100000;

const QByteArray InfoEnding = ".trashinfo";

QByteArray deletionDate()
{
    // The precise clock, as every other time of the program is read: time() reads a coarser one, which can
    // still say the second before for a few milliseconds after a second begins.
    timespec clock {};
    ::clock_gettime(CLOCK_REALTIME, &clock);
    const std::time_t now = clock.tv_sec;
    struct tm local
    {
    };
    char text[32] = {};
    if (!::localtime_r(&now, &local) || std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local) == 0)
        return {};
    return QByteArray(text);
}

// The name in the trash: the file's own, then "name 2.ext", "name 3.ext", ...; cut short where its info
// file's name would be longer than the file system allows.
QByteArray nameInTrash(const QByteArray &name, int counter)
{
    const qsizetype dot = name.lastIndexOf('.');
    QByteArray base = dot > 0 ? name.left(dot) : name;
    const QByteArray extension = dot > 0 ? name.mid(dot) : QByteArray();
    const QByteArray number = counter > 1 ? ' ' + QByteArray::number(counter) : QByteArray();
    const qsizetype room = NAME_MAX - InfoEnding.size() - number.size() - extension.size();
    if (base.size() > room) {
        base.truncate(std::max<qsizetype>(room, 1));
        // Not in the middle of a UTF-8 character: one whose lead byte promises more bytes than are left goes.
        qsizetype start = base.size() - 1;
        while (start > 0 && (uchar(base.at(start)) & 0xC0) == 0x80)
            --start;
        const uchar lead = uchar(base.at(start));
        const qsizetype length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (start > 0 && start + length > base.size())
            base.truncate(start);
    }
    QByteArray trashName = base + number + extension;
    if (trashName.size() + InfoEnding.size() > NAME_MAX)
        trashName = trashName.right(NAME_MAX - InfoEnding.size());
    return trashName;
}

// 0 or the system's error; the handle is closed either way.
int writeAndClose(int handle, const QByteArray &bytes)
{
    const char *at = bytes.constData();
    qsizetype left = bytes.size();
    int error = 0;
    while (left > 0) {
        const ssize_t written = ::write(handle, at, std::size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            error = written < 0 ? errno : ENOSPC;
            break;
        }
        at += written;
        left -= written;
    }
    if (::close(handle) != 0 && error == 0)
        error = errno;
    return error;
}

// The info file goes first, made only if it is not there: its name is then this file's in the trash.
Refusal trashOne(const Plan &plan, TrashedFile &trashed)
{
    const QByteArray info = "[Trash Info]\nPath=" + plan.original.toPercentEncoding("/")
        + "\nDeletionDate=" + deletionDate() + '\n';
    const QByteArray name = nameOf(plan.original);
    for (int counter = 1; counter <= MaximumTrashNames; ++counter) {
        const QByteArray trashName = nameInTrash(name, counter);
        const QByteArray infoPath = plan.place.info + '/' + trashName + InfoEnding;
        const int handle
            = ::open(infoPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (handle < 0 && errno == EEXIST)
            continue;
        if (handle < 0)
            return trashRefusal(plan, infoPath, errno);
        if (const int error = writeAndClose(handle, info)) {
            ::unlink(infoPath.constData());
            return trashRefusal(plan, infoPath, error);
        }
        const QByteArray trashedPath = plan.place.files + '/' + trashName;
        const FileSystem::RenameAttempt attempt = FileSystem::renameWithoutReplacing(plan.path, trashedPath);
        if (!attempt.renamed) {
            ::unlink(infoPath.constData());
            // A file left in the trash without its info file holds the name.
            if (attempt.nameTaken)
                continue;
            return { Text::tr("\"%1\" could not be moved to the trash, so nothing was moved.")
                         .arg(shown(plan.path)),
                     attempt.reason };
        }
        // Another file put under the name since it was checked goes back where it was.
        if (FileSystem::entryIdentity(trashedPath) != plan.identity) {
            if (FileSystem::renameWithoutReplacing(trashedPath, plan.path).renamed)
                ::unlink(infoPath.constData());
            return changedRefusal(plan.path);
        }
        trashed = { plan.path, trashedPath, infoPath, plan.identity };
        return {};
    }
    return { Text::tr("\"%1\" could not be moved to the trash, so nothing was moved.").arg(shown(plan.path)),
             Text::tr("No free name is left in the trash.") };
}

TrashResult refusal(const QByteArray &file, const Refusal &refused)
{
    return { false, {}, refused.reason, refused.details, file };
}

} // namespace

TrashResult moveToTrash(const QList<QByteArray> &files, const QList<FileSystem::FileIdentity> &expected,
                        const BeforeMove &beforeMove)
{
    Q_ASSERT(expected.isEmpty() || expected.size() == files.size());
    // Every file is checked, and its trash found, before any moves.
    QList<Plan> plans(files.size());
    for (qsizetype file = 0; file < files.size(); ++file) {
        const FileSystem::FileIdentity *identity = file < expected.size() ? &expected.at(file) : nullptr;
        if (const Refusal refused = prepare(files.at(file), identity, plans[file]); refused.refused())
            return refusal(files.at(file), refused);
    }
    QList<TrashedFile> trashed;
    for (const Plan &plan : std::as_const(plans)) {
        if (beforeMove)
            beforeMove(plan.path);
        TrashedFile done;
        Refusal refused = trashOne(plan, done);
        if (!refused.refused()) {
            trashed.append(done);
            continue;
        }
        // Whatever went before comes back, last first. Their names were theirs a moment ago; one that cannot
        // come back stays in the trash with its info file, where the desktop can restore it, and is said.
        for (qsizetype back = trashed.size() - 1; back >= 0; --back) {
            const TrashedFile &file = trashed.at(back);
            if (FileSystem::renameWithoutReplacing(file.trashedPath, file.originalPath).renamed) {
                ::unlink(file.infoPath.constData());
            } else {
                refused.details += u'\n'
                    + Text::tr("\"%1\" could not be put back and is in the trash as \"%2\".")
                          .arg(shown(file.originalPath), shown(file.trashedPath));
            }
        }
        return refusal(plan.path, refused);
    }
    return { true, trashed, {}, {}, {} };
}

TrashResult restore(const QList<TrashedFile> &files, const BeforeMove &beforeMove)
{
    const auto taken = [](const QByteArray &path) {
        return Refusal { Text::tr("The name \"%1\" is taken, so nothing was brought back from the trash.")
                             .arg(shown(path)),
                         {} };
    };
    const auto gone = [](const QByteArray &path) {
        return Refusal {
            Text::tr("\"%1\" is no longer in the trash, so nothing was brought back.").arg(shown(path)), {}
        };
    };
    // Every file is checked before any moves: emptied from the trash or restored by the desktop meanwhile,
    // its trashed name is gone or holds another file.
    for (const TrashedFile &file : files) {
        if (FileSystem::entryIdentity(file.trashedPath) != file.identity)
            return refusal(file.originalPath, gone(file.originalPath));
        if (FileSystem::entryExists(file.originalPath))
            return refusal(file.originalPath, taken(file.originalPath));
    }
    for (qsizetype done = 0; done < files.size(); ++done) {
        const TrashedFile &file = files.at(done);
        if (beforeMove)
            beforeMove(file.originalPath);
        const FileSystem::RenameAttempt attempt
            = FileSystem::renameWithoutReplacing(file.trashedPath, file.originalPath);
        Refusal refused;
        if (!attempt.renamed) {
            refused = attempt.nameTaken
                ? taken(file.originalPath)
                : Refusal { Text::tr(
                                "\"%1\" could not be brought back from the trash, so nothing was brought "
                                "back.")
                                .arg(shown(file.originalPath)),
                            attempt.reason };
        } else if (FileSystem::entryIdentity(file.originalPath) != file.identity) {
            // Another file put under the trashed name since it was checked goes back into the trash.
            FileSystem::renameWithoutReplacing(file.originalPath, file.trashedPath);
            refused = gone(file.originalPath);
        } else {
            continue;
        }
        // Those already back return to the trash, last first; their info files are still there.
        for (qsizetype back = done - 1; back >= 0; --back) {
            const TrashedFile &earlier = files.at(back);
            if (!FileSystem::renameWithoutReplacing(earlier.originalPath, earlier.trashedPath).renamed) {
                ::unlink(earlier.infoPath.constData());
                refused.details += u'\n'
                    + Text::tr("\"%1\" is back from the trash and could not return to it.")
                          .arg(shown(earlier.originalPath));
            }
        }
        return refusal(file.originalPath, refused);
    }
    // The files are back: an info file that cannot be removed only leaves the desktop an entry to clear.
    for (const TrashedFile &file : files)
        ::unlink(file.infoPath.constData());
    return { true, files, {}, {}, {} };
}

} // namespace Trash
