#pragma once

#include <QByteArray>
#include <QString>

// Ways to make the system refuse: permissions that apply even to root, and small or read-only file
// systems. Linux only.
namespace SystemFaults {

/// While it lives, the file system judges this thread as an ordinary user, so that permissions apply
/// even when the tests run as root.
class OrdinaryUser
{
public:
    OrdinaryUser();
    ~OrdinaryUser();
    OrdinaryUser(const OrdinaryUser &) = delete;
    OrdinaryUser &operator=(const OrdinaryUser &) = delete;

private:
    int m_previous = -1;
};

/// Makes a folder and everything below it reachable by an ordinary user.
void openToEveryone(const QByteArray &folder);

/// Gives this thread a mount namespace of its own, once; threads it starts afterwards share it. False
/// when that is not allowed (it needs root).
bool ownMountNamespace();

/// A tmpfs of the given size mounted on the folder (made if needed), in a mount namespace of this
/// thread's own, so that it is gone with the test. Empty message when it worked; else why not.
QString mountScratch(const QByteArray &folder, qint64 bytes);
/// A file system that ignores letter case in names (tmpfs with case folding) mounted on the folder, as
/// mountScratch does. Empty message when it worked; else why not.
QString mountCaseInsensitive(const QByteArray &folder);
/// Makes a scratch file system read-only. Empty message when it worked.
QString makeReadOnly(const QByteArray &folder);
/// Takes a scratch file system away again.
void unmountScratch(const QByteArray &folder);

} // namespace SystemFaults
