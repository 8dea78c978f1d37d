#include "FileNames.h"

#include <QFile>

namespace FileNames {

namespace {

qsizetype lastSeparatorOf(const QByteArray &path)
{
    return std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
}

} // namespace

QByteArray baseNameOf(const QByteArray &path)
{
    // Only "/" separates folders here, so a backslash stays part of the base name.
    const QByteArray name = path.mid(path.lastIndexOf('/') + 1);
    const qsizetype dot = name.lastIndexOf('.');
    return dot >= 0 ? name.left(dot) : name;
}

QByteArray extensionOf(const QByteArray &path)
{
    const qsizetype dot = path.lastIndexOf('.');
    if (dot < 0 || dot < lastSeparatorOf(path))
        return {};
    return path.mid(dot);
}

QByteArray folderOf(const QByteArray &path)
{
    return path.left(lastSeparatorOf(path) + 1);
}

QByteArray nameOf(const QByteArray &path)
{
    return path.mid(folderOf(path).size());
}

QByteArray pictureExtensionOf(const QByteArray &path)
{
    const QByteArray extension = extensionOf(path);
    return extension.isEmpty() ? extension : extension.mid(1);
}

QString forDisplay(const QByteArray &path)
{
    constexpr qsizetype Longest = 4096;
    constexpr qsizetype End = 1024;
    if (path.size() <= Longest)
        return QFile::decodeName(path);
    return QFile::decodeName(path.left(End)) + QChar(0x2026) + QFile::decodeName(path.right(End));
}

QString forEditBox(const QByteArray &name, int maxLength)
{
    // Four bytes at most to a character: no more is decoded than the box can hold.
    return QFile::decodeName(name.left(qsizetype(maxLength) * 4)).left(maxLength);
}

} // namespace FileNames
