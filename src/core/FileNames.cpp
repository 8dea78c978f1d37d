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

namespace {

// No empty part, no "." or "..", no slash at the end: spelled once already, as nearly every path is.
bool isClean(const QByteArray &path)
{
    if (path == "/")
        return true;
    if (path.endsWith('/'))
        return false;
    // One pass over the bytes: a long list file's million paths are each looked at here.
    const char *const bytes = path.constData();
    const qsizetype size = path.size();
    for (qsizetype start = path.startsWith('/') ? 1 : 0; start <= size;) {
        qsizetype end = start;
        while (end < size && bytes[end] != '/')
            ++end;
        const qsizetype length = end - start;
        if (length == 0 || (bytes[start] == '.' && (length == 1 || (length == 2 && bytes[start + 1] == '.'))))
            return false;
        start = end + 1;
    }
    return true;
}

} // namespace

QByteArray cleanPath(QByteArray path, const std::function<bool(const QByteArray &)> &isPlainFolder)
{
    // A long list file's million paths are taken in without a copy of each.
    if (path.isEmpty() || isClean(path))
        return path;
    const bool absolute = path.startsWith('/');
    QList<QByteArray> parts;
    // How many of the parts kept from the start are ".." that could not be taken back.
    qsizetype kept = 0;
    const auto joined = [&](qsizetype count) {
        QByteArray result = absolute ? QByteArray("/") : QByteArray();
        for (qsizetype i = 0; i < count; ++i) {
            if (i > 0)
                result += '/';
            result += parts.at(i);
        }
        return result;
    };
    for (const QByteArray &part : path.split('/')) {
        if (part.isEmpty() || part == ".")
            continue;
        if (part == ".." && parts.size() > kept && isPlainFolder(joined(parts.size()))) {
            parts.removeLast();
            continue;
        }
        // At the root ".." is the root itself.
        if (part == ".." && absolute && parts.isEmpty())
            continue;
        parts.append(part);
        if (part == ".." && parts.size() - 1 == kept)
            ++kept;
        else if (part == "..")
            kept = parts.size(); // behind a link or a missing folder: it stays, and so does all before it
    }
    if (parts.isEmpty())
        return absolute ? QByteArray("/") : QByteArray(".");
    return joined(parts.size());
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

bool naturallyBefore(const QByteArray &one, const QByteArray &other)
{
    const QString left = QFile::decodeName(one);
    const QString right = QFile::decodeName(other);
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < left.size() && j < right.size()) {
        if (left[i].isDigit() && right[j].isDigit()) {
            // Leading zeros aside, the longer run of digits is the larger number.
            qsizetype leftEnd = i;
            while (leftEnd < left.size() && left[leftEnd].isDigit())
                ++leftEnd;
            qsizetype rightEnd = j;
            while (rightEnd < right.size() && right[rightEnd].isDigit())
                ++rightEnd;
            qsizetype leftStart = i;
            while (leftStart + 1 < leftEnd && left[leftStart] == u'0')
                ++leftStart;
            qsizetype rightStart = j;
            while (rightStart + 1 < rightEnd && right[rightStart] == u'0')
                ++rightStart;
            const QStringView leftDigits = QStringView(left).sliced(leftStart, leftEnd - leftStart);
            const QStringView rightDigits = QStringView(right).sliced(rightStart, rightEnd - rightStart);
            if (leftDigits.size() != rightDigits.size())
                return leftDigits.size() < rightDigits.size();
            if (const int order = leftDigits.compare(rightDigits); order != 0)
                return order < 0;
            i = leftEnd;
            j = rightEnd;
            continue;
        }
        const QChar a = left[i].toCaseFolded();
        const QChar b = right[j].toCaseFolded();
        if (a != b)
            return a < b;
        ++i;
        ++j;
    }
    if ((i < left.size()) != (j < right.size()))
        return j < right.size();
    return one < other;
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
