/*
 * Linux helpers that make file operations fail on purpose in tests. A private mount namespace per
 * thread keeps tmpfs mounts local to the test. mountScratch and mountCaseInsensitive need that
 * namespace, makeReadOnly remounts what they made, and unmountScratch detaches it. OrdinaryUser
 * switches only the file-system uid to an unprivileged one while running as root, so permission
 * checks apply. openToEveryone widens modes across a tree so such a user can still reach it.
 */
#include "SystemFaults.h"

#include <fcntl.h>
#include <ftw.h>
#include <sched.h>
#include <sys/fsuid.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace SystemFaults {

namespace {

constexpr uid_t Nobody = 65534;

// nftw callback: directories become 0777, and other entries keep their bits plus read and write
// for all, so 0600 becomes 0666 and 0755 becomes 0777. Returning 0 continues the walk.
int openEntry(const char *path, const struct stat *info, int type, struct FTW *)
{
    ::chmod(path, type == FTW_D || type == FTW_DP ? 0777 : (info->st_mode & 0777) | 0666);
    return 0;
}

QString systemError(const char *what)
{
    // Reads errno, so it must be called straight after the failing call.
    return QString::fromLatin1(what) + u": "_qs + QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

bool ownMountNamespace()
{
    // Once per thread: mounts made after this are seen by this thread, and the threads it starts from
    // then on, alone, and vanish with them.
    thread_local const bool done
        = ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    // Computed once per thread, success or failure, and never retried. Making / recursively
    // private stops new mounts propagating to the parent namespace.
    return done;
}

OrdinaryUser::OrdinaryUser()
{
    // setfsuid returns the previous file-system uid, kept so the destructor can restore it. When
    // not root, m_previous stays -1 and nothing is undone.
    if (::geteuid() == 0)
        m_previous = ::setfsuid(Nobody);
}

OrdinaryUser::~OrdinaryUser()
{
    if (m_previous >= 0)
        ::setfsuid(uid_t(m_previous));
}

void openToEveryone(const QByteArray &folder)
{
    ::nftw(folder.constData(), openEntry, 16, FTW_PHYS);
}

QString mountScratch(const QByteArray &folder, qint64 bytes)
{
    ::mkdir(folder.constData(), 0777);
    if (!ownMountNamespace())
        return systemError("no mount namespace of our own (needs root)");
    // For example, 1048576 bytes gives "size=1048576,mode=0777". The open mode lets an
    // OrdinaryUser write there too.
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0777";
    if (::mount("olvo-test", folder.constData(), "tmpfs", 0, options.constData()) != 0)
        return systemError("cannot mount a tmpfs");
    return {};
}

QString mountCaseInsensitive(const QByteArray &folder)
{
    ::mkdir(folder.constData(), 0777);
    if (!ownMountNamespace())
        return systemError("no mount namespace of our own (needs root)");
    if (::mount("olvo-test", folder.constData(), "tmpfs", 0, "casefold,mode=0777") != 0)
        return systemError(
            "cannot mount a tmpfs that ignores letter case (a kernel without Unicode support?)");
    // Whether it really ignores case is seen, not assumed.
    const QByteArray probe = folder + "/probe";
    // The probe is created in lower case and looked up in upper case below.
    const int handle = ::open(probe.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    if (handle >= 0)
        ::close(handle);
    struct stat info
    {
    };
    const bool ignoresCase = ::stat((folder + "/PROBE").constData(), &info) == 0;
    ::unlink(probe.constData());
    if (!ignoresCase) {
        // Unmounted so the caller is not left with a mount that respects case.
        unmountScratch(folder);
        return u"the mounted tmpfs does not ignore letter case"_qs;
    }
    return {};
}

QString makeReadOnly(const QByteArray &folder)
{
    // MS_REMOUNT changes only the flags of the mount already at the folder, so the folder must be
    // a mount point.
    if (::mount(nullptr, folder.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
        return systemError("cannot make it read-only");
    return {};
}

// MNT_DETACH detaches at once, even while files below are still open.
void unmountScratch(const QByteArray &folder)
{
    ::umount2(folder.constData(), MNT_DETACH);
}

} // namespace SystemFaults
