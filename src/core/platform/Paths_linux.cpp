#include "FileSystem.h"

#include <QFile>

#include <dirent.h>
#include <iconv.h>
#include <unistd.h>

#include <algorithm>

// Paths and names between the file system's bytes and text: a name for the locale's encoding, the bytes of
// a path that came as text or as a file: URL, and the program's own folder.
namespace FileSystem {

QByteArray nameInSystemEncoding(const QByteArray &name)
{
    const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return uchar(c) < 0x80; });
    if (ascii)
        return name;
    QByteArray locale;
    for (const char *variable : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        locale = qgetenv(variable);
        if (!locale.isEmpty())
            break;
    }
    const qsizetype dot = locale.indexOf('.');
    if (dot < 0)
        return name;
    const QByteArray encoding = locale.mid(dot + 1);
    if (encoding.compare("UTF-8", Qt::CaseInsensitive) == 0
        || encoding.compare("UTF8", Qt::CaseInsensitive) == 0)
        return name;

    // iconv knows the encoding without its modifier ("ISO-8859-15@euro").
    const qsizetype modifier = encoding.indexOf('@');
    const QByteArray charset = modifier < 0 ? encoding : encoding.left(modifier);
    const iconv_t converter = ::iconv_open(charset.constData(), "UTF-8");
    if (converter == iconv_t(-1))
        return name;
    QByteArray converted(name.size() * 4 + 4, Qt::Uninitialized);
    char *in = const_cast<char *>(name.constData());
    std::size_t inLeft = std::size_t(name.size());
    char *out = converted.data();
    std::size_t outLeft = std::size_t(converted.size());
    const bool ok = ::iconv(converter, &in, &inLeft, &out, &outLeft) != std::size_t(-1)
        && ::iconv(converter, nullptr, nullptr, &out, &outLeft) != std::size_t(-1);
    ::iconv_close(converter);
    if (!ok)
        return name;
    converted.truncate(converted.size() - qsizetype(outLeft));
    return converted;
}

QByteArray pathFromText(const QString &path)
{
    const QByteArray encoded = QFile::encodeName(path);
    if (!path.contains(QChar::ReplacementCharacter) || entryExists(encoded))
        return encoded;
    // Rebuild the path one name at a time, matching each damaged name against its folder's entries.
    const QStringList names = path.split(u'/');
    QByteArray rebuilt = QFile::encodeName(names.first());
    for (qsizetype i = 1; i < names.size(); ++i) {
        const QString &name = names.at(i);
        QByteArray found = QFile::encodeName(name);
        if (name.contains(QChar::ReplacementCharacter)) {
            if (DIR *folder = ::opendir(rebuilt.isEmpty() ? "/" : rebuilt.constData())) {
                while (const dirent *entry = ::readdir(folder)) {
                    if (QFile::decodeName(entry->d_name) == name) {
                        found = entry->d_name;
                        break;
                    }
                }
                ::closedir(folder);
            }
        }
        rebuilt += '/' + found;
    }
    return rebuilt;
}

QByteArray pathFromFileUrl(const QUrl &url)
{
    // The URL carries the name's bytes percent-encoded; decoding them as text would damage a name that is
    // not valid UTF-8.
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
}

QByteArray programFolder()
{
    QByteArray path(4096, Qt::Uninitialized);
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), size_t(path.size()));
    if (length <= 0 || length >= path.size())
        return {};
    path.truncate(length);
    return path.left(path.lastIndexOf('/'));
}

} // namespace FileSystem
