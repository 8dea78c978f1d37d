#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <QtGlobal>
#include <memory>
#include <optional>

// The operating system's file calls, on paths given as the file system's bytes. One implementation per
// platform (Linux today: FileSystem_linux.cpp for what stands at a path, and beside it a file for each of
// the two file classes, the renames and the paths); nothing else in the program calls the system's file
// functions directly.
namespace FileSystem {

/// What tells one file from another: a file replaced under the same name has another identity.
struct FileIdentity
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNanoseconds = 0;

    bool operator==(const FileIdentity &) const = default;
};

/// A file opened for reading, closed when the object goes.
class ReadOnlyFile
{
public:
    explicit ReadOnlyFile(const QByteArray &path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile &) = delete;
    ReadOnlyFile &operator=(const ReadOnlyFile &) = delete;

    /// False when the path could not be opened or names something other than a plain file.
    bool isOpen() const { return m_handle >= 0; }
    /// A C runtime file descriptor, for QFile::open(int, ...).
    int handle() const { return m_handle; }
    const FileIdentity &identity() const { return m_identity; }
    /// What the file takes on its disk: far less than its size for a sparse file, whose holes read as
    /// zeros.
    qint64 allocatedBytes() const { return m_allocatedBytes; }
    /// Reads up to the size from the offset without moving any position of the file's, so that threads may
    /// read one opened file at once. The count read: less at the end of the file, -1 on an error.
    qint64 read(qint64 offset, char *data, qint64 size) const;
    /// The file's size now: another program may have written it since it was opened. -1 when unknown.
    qint64 currentSize() const;

private:
    int m_handle = -1;
    FileIdentity m_identity;
    qint64 m_allocatedBytes = 0;
};

/// A file written beside the one it replaces, taking its name only once every byte is written: a failure
/// at any point leaves the old file as it was and no temporary file behind.
class ReplacementFile
{
public:
    explicit ReplacementFile(const QByteArray &path);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile &) = delete;
    ReplacementFile &operator=(const ReplacementFile &) = delete;

    /// False when the file cannot be created, or an existing one may not be written.
    bool isOpen() const;
    /// False when fewer bytes could be written than given.
    bool write(const QByteArray &bytes);
    /// Puts the new content in place of the old; false when that fails.
    bool commit();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

/// True when an entry of any kind stands at the path, a dangling symbolic link included.
bool entryExists(const QByteArray &path);

/// The identity of the entry at the path itself (a symbolic link's own); none when there is none.
std::optional<FileIdentity> entryIdentity(const QByteArray &path);

/// The identities entryIdentity gives, for many paths at once: a run of paths in one folder looks its
/// names up from the folder opened once, and a folder that is not there answers for all of them.
QList<std::optional<FileIdentity>> entryIdentities(const QList<QByteArray> &paths);

/// True when the path names a folder itself, not a symbolic link to one.
bool isPlainFolder(const QByteArray &path);

/// The names of the plain files directly in the folder (a symbolic link followed), in no order; empty when
/// it is no folder or cannot be read.
QList<QByteArray> filesInFolder(const QByteArray &folder);

/// What stands at the path, a symbolic link followed: nothing, a plain file, a folder, or anything else.
enum class EntryKind { None, File, Folder, Other };
EntryKind entryKind(const QByteArray &path);

/// What a rename did: renamed, refused because the new name is taken, or refused for another reason.
struct RenameAttempt
{
    bool renamed = false;
    bool nameTaken = false;
    QString reason; // the system's words when refused
};

/// Renames an entry without ever replacing one that stands at the new name, and never by copying:
/// a rename that would cross file systems is refused.
RenameAttempt renameWithoutReplacing(const QByteArray &from, const QByteArray &to);

/// The rename by a hard link and an unlink, for file systems that refuse the no-replace rename.
RenameAttempt renameByLinking(const QByteArray &from, const QByteArray &to);

/// A UTF-8 name re-encoded into the encoding the locale's environment names (LC_ALL, LC_MESSAGES, LANG,
/// the text after the first "."); unchanged when it is plain ASCII, the encoding is UTF-8 or none is named,
/// or the name cannot be converted.
QByteArray nameInSystemEncoding(const QByteArray &name);

/// The bytes of a path that a Qt dialog gave as text. A name that is not valid UTF-8 reaches Qt as text
/// with replacement characters; its real bytes are found again among the entries of its folder.
QByteArray pathFromText(const QString &path);

/// The bytes of the local file a file: URL names (a dropped file, a file the desktop asks us to open).
QByteArray pathFromFileUrl(const QUrl &url);

/// The folder of the running program's file, links resolved: the program finds what it installs beside
/// itself from there. Empty when the system does not say.
QByteArray programFolder();

} // namespace FileSystem
