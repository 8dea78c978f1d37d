#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// The name rules work on the path's bytes, so names that are not valid UTF-8 pass through unchanged.
namespace FileNames {

/// The part after the last "/", cut before its last "." when it holds one ("/a/b.c.jpg" gives "b.c").
QByteArray baseNameOf(const QByteArray &path);

/// From the last ".", when no "/" or "\" stands after it, to the end, dot included; else empty.
QByteArray extensionOf(const QByteArray &path);

/// The part after the last "/" or "\".
QByteArray nameOf(const QByteArray &path);

/// Up to and including the last "/" or "\"; empty when neither occurs.
QByteArray folderOf(const QByteArray &path);

/// The characters after the last "." that stands after the last "/" or "\", without the dot.
QByteArray pictureExtensionOf(const QByteArray &path);

/// Natural name order: runs of digits compare by their value ("IMG_2" before "IMG_10"), the rest by its
/// text with letter case ignored; names that still tie, by their bytes.
bool naturallyBefore(const QByteArray &one, const QByteArray &other);

/// The path as the file system reads it, spelled once: doubled "/", "." parts and a trailing "/" taken out,
/// and a ".." taken back with the part before it only when isPlainFolder says that part is a folder and
/// no symbolic link ("link/.." is the folder the link leads to, not the one it stands in).
/// A path given to it to keep is moved into the result when it is spelled once already.
QByteArray cleanPath(QByteArray path, const std::function<bool(const QByteArray &)> &isPlainFolder);

/// The path as text to show: a path longer than any the system accepts is shown by its two ends, so
/// that a list line of a gigabyte never becomes a gigabyte of text on screen.
QString forDisplay(const QByteArray &path);

/// The start of a name as text for an edit box, which holds at most this many characters.
QString forEditBox(const QByteArray &name, int maxLength);

} // namespace FileNames
