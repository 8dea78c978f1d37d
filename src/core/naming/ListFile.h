#pragma once

#include <QByteArray>
#include <QList>

#include <optional>

// The list file: one path per line, the path's bytes as they are, a line feed after every one.
namespace ListFile {

/// The largest list file read, and the longest line: no path on any supported system comes near.
inline constexpr qint64 LargestFile = qint64(1) << 30;
inline constexpr qsizetype LongestLine = 64 * 1024;

/// One item per line of bytes; a line ends at LF, CR, or CR LF, and a final line end adds no empty item.
/// None when the content holds a NUL.
std::optional<QList<QByteArray>> lines(const QByteArray &content);

/// A list file's items: its lines, after a UTF-8 byte-order mark; a file that starts with a UTF-16 mark
/// is read as UTF-16 and its paths converted to the file system's bytes. None when the content is not a
/// list (a NUL outside UTF-16, a line longer than any path).
std::optional<QList<QByteArray>> parse(const QByteArray &content);

/// Reads the whole file. Throws Failure when it cannot be opened or read, or is not a list file; a file
/// larger than a list can be is refused before it is read.
QList<QByteArray> read(const QByteArray &path);

/// The first item that a list file cannot hold so that it reads back the same: one with a line end or a
/// NUL, one longer than a line may be, or a first item that would read as a byte-order mark.
std::optional<qsizetype> firstUnwritable(const QList<QByteArray> &items);

/// Writes the items in place of the file's content, all or nothing: on failure the old file stays as it
/// was. A list with an item that cannot be written is refused before anything is written. Throws Failure
/// with the text to show the user.
void write(const QByteArray &path, const QList<QByteArray> &items);

} // namespace ListFile
