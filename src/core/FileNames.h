#pragma once

#include <QByteArray>

// The name rules work on the path's bytes, so names that are not valid UTF-8 pass through unchanged.
namespace FileNames {

/// The part after the last "/", cut before its last "." when it holds one ("/a/b.c.jpg" gives "b.c").
QByteArray baseNameOf(const QByteArray &path);

/// From the last ".", when no "/" or "\" stands after it, to the end, dot included; else empty.
QByteArray extensionOf(const QByteArray &path);

/// Up to and including the last "/" or "\"; empty when neither occurs.
QByteArray folderOf(const QByteArray &path);

/// The characters after the last "." that stands after the last "/" or "\", without the dot.
QByteArray pictureExtensionOf(const QByteArray &path);

} // namespace FileNames
