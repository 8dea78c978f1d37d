#include "FileNames.h"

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

QByteArray pictureExtensionOf(const QByteArray &path)
{
    const QByteArray extension = extensionOf(path);
    return extension.isEmpty() ? extension : extension.mid(1);
}

} // namespace FileNames
