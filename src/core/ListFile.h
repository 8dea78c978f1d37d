#pragma once

#include <QByteArray>
#include <QList>

// The list file: one path per line, the path's bytes as they are, a line feed after every one.
namespace ListFile {

/// One item per line; a line ends at LF, CR, or CR LF. A final line end adds no empty item.
QList<QByteArray> parse(const QByteArray &content);

/// Reads the whole file. Throws Failure when it cannot be opened or read.
QList<QByteArray> read(const QByteArray &path);

/// Writes the items in place of the file's content, all or nothing: on failure the old file stays as it
/// was. Throws Failure with the text to show the user.
void write(const QByteArray &path, const QList<QByteArray> &items);

} // namespace ListFile
