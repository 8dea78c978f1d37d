// Windows keeps file names as UTF-16; the program's path bytes are their UTF-8 form (QFile::encodeName).
#include "FileSystem.h"

#include <QFile>
#include <QSaveFile>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace FileSystem {

namespace {

std::wstring widePath(const QByteArray &path)
{
    return QString::fromUtf8(path).toStdWString();
}

} // namespace

ReadOnlyFile::ReadOnlyFile(const QByteArray &path)
{
    if (path.contains('\0'))
        return;
    // _O_BINARY stops newline translation and _O_NOINHERIT keeps child processes from inheriting
    // the descriptor.
    const int handle = ::_wopen(widePath(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (handle < 0)
        return;
    struct _stat64 info
    {
    };
    BY_HANDLE_FILE_INFORMATION identity {};
    // The volume serial number and file index stand in for device and inode, so the file
    // information is needed before the file counts as open.
    if (::_fstat64(handle, &info) != 0 || !(info.st_mode & _S_IFREG)
        || !::GetFileInformationByHandle(reinterpret_cast<HANDLE>(::_get_osfhandle(handle)), &identity)) {
        ::_close(handle);
        return;
    }
    m_handle = handle;
    const quint64 index = (quint64(identity.nFileIndexHigh) << 32) | identity.nFileIndexLow;
    const quint64 written
        = (quint64(identity.ftLastWriteTime.dwHighDateTime) << 32) | identity.ftLastWriteTime.dwLowDateTime;
    // The last write time counts 100-nanosecond ticks, so multiplying by 100 gives nanoseconds.
    m_identity = { identity.dwVolumeSerialNumber, index, qint64(info.st_size), qint64(written) * 100 };
}

ReadOnlyFile::~ReadOnlyFile()
{
    if (m_handle >= 0)
        ::_close(m_handle);
}

// QSaveFile writes to a temporary file and puts it in the target's place only on commit.
struct ReplacementFile::Private
{
    QSaveFile file;
};

ReplacementFile::ReplacementFile(const QByteArray &path)
    : d(std::make_unique<Private>())
{
    d->file.setFileName(QFile::decodeName(path));
    // If opening fails, isOpen reports false and nothing is created.
    d->file.open(QIODevice::WriteOnly);
}

ReplacementFile::~ReplacementFile() = default; // an uncommitted QSaveFile removes its temporary file

bool ReplacementFile::isOpen() const
{
    return d->file.isOpen();
}

bool ReplacementFile::write(const QByteArray &bytes)
{
    if (d->file.write(bytes) == bytes.size())
        return true;
    // After a short write, cancelWriting makes commit fail, so the old file stays as it was.
    d->file.cancelWriting();
    return false;
}

bool ReplacementFile::commit()
{
    return d->file.commit();
}

bool entryExists(const QByteArray &path)
{
    return !path.contains('\0') && ::GetFileAttributesW(widePath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

RenameAttempt renameWithoutReplacing(const QByteArray &from, const QByteArray &to)
{
    // Without MOVEFILE_REPLACE_EXISTING an existing name is refused; without MOVEFILE_COPY_ALLOWED a
    // move to another volume is refused instead of copied.
    if (!from.contains('\0') && !to.contains('\0')
        && ::MoveFileExW(widePath(from).c_str(), widePath(to).c_str(), MOVEFILE_WRITE_THROUGH))
        return { true, false, {} };
    const DWORD error = ::GetLastError();
    // Either code means something already stands at the new name.
    const bool taken = error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS;
    wchar_t *text = nullptr;
    ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                         | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    // When the system has no text for the error, its number is shown instead.
    const QString reason = text ? QString::fromWCharArray(text).trimmed() : QString::number(error);
    ::LocalFree(text);
    return { false, taken, reason };
}

QByteArray nameInSystemEncoding(const QByteArray &name)
{
    // Windows names are Unicode: nothing to convert.
    return name;
}

QByteArray pathFromText(const QString &path)
{
    return QFile::encodeName(path);
}

QByteArray pathFromFileUrl(const QUrl &url)
{
    // The local path as text, turned back into the program's UTF-8 path bytes.
    return QFile::encodeName(url.toLocalFile());
}

} // namespace FileSystem
