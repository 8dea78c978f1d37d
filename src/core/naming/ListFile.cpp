#include "ListFile.h"

#include "Failure.h"
#include "FileNames.h"
#include "platform/FileSystem.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cstring>
#include <future>

namespace ListFile {

namespace {

// The texts the user reads, for translation.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(ListFile)
};

constexpr qsizetype WriteChunk = 256 * 1024;
// Below this, a list's lines are split on the calling thread alone.
constexpr qsizetype LinesSplitOnOneThread = 1024 * 1024;

Failure cannotOpen(const QByteArray &path)
{
    return Failure(Text::tr("Unable to open file \"%1\"").arg(FileNames::forDisplay(path)));
}

Failure notAList(const QByteArray &path)
{
    return Failure(Text::tr("\"%1\" is not a list file: a list file holds one path on each line.")
                       .arg(FileNames::forDisplay(path)));
}

const QByteArray Utf8Mark("\xEF\xBB\xBF");

// The lines of UTF-16 text as the file system's bytes; none when the text holds a NUL or is cut short.
std::optional<QList<QByteArray>> utf16Lines(QByteArrayView content)
{
    if (content.size() % 2 != 0)
        return std::nullopt;
    const bool bigEndian = uchar(content[0]) == 0xFE;
    QString text(content.size() / 2 - 1, Qt::Uninitialized);
    for (qsizetype unit = 1; unit < content.size() / 2; ++unit) {
        const uchar first = uchar(content[2 * unit]);
        const uchar second = uchar(content[2 * unit + 1]);
        text[unit - 1] = QChar(bigEndian ? char16_t(first << 8 | second) : char16_t(second << 8 | first));
    }
    if (text.contains(QChar(u'\0')))
        return std::nullopt;
    QList<QByteArray> items;
    for (const QString &line : text.replace(u"\r\n"_qs, u"\n"_qs).replace(u'\r', u'\n').split(u'\n'))
        items.append(QFile::encodeName(line));
    // A final line end adds no empty item.
    if (!items.isEmpty() && items.last().isEmpty())
        items.removeLast();
    return items;
}

// The lines from begin to end: each ends at LF, CR, or CR LF, and a final line end adds no empty item.
QList<QByteArray> linesOf(const char *begin, const char *end, bool hasReturns)
{
    QList<QByteArray> items;
    const char *lineStart = begin;
    while (lineStart < end) {
        const char *lineEnd = static_cast<const char *>(std::memchr(lineStart, '\n', end - lineStart));
        if (!lineEnd)
            lineEnd = end;
        if (hasReturns) {
            if (const auto *cr = static_cast<const char *>(std::memchr(lineStart, '\r', lineEnd - lineStart)))
                lineEnd = cr;
        }
        items.append(QByteArray(lineStart, lineEnd - lineStart));
        if (lineEnd < end && *lineEnd == '\r' && lineEnd + 1 < end && lineEnd[1] == '\n')
            ++lineEnd;
        lineStart = lineEnd + 1;
    }
    return items;
}

// The lines from begin to end; none when a NUL stands among them, as in no path: such a file is something
// else.
std::optional<QList<QByteArray>> checkedLinesOf(const char *begin, const char *end)
{
    const auto size = size_t(end - begin);
    if (std::memchr(begin, '\0', size))
        return std::nullopt;
    return linesOf(begin, end, std::memchr(begin, '\r', size) != nullptr);
}

// A long list file is read in two halves at once, most of the time going to the memory it is read into,
// touched for the first time. False when the file is not as long as it said when it was opened.
bool readInHalves(const FileSystem::ReadOnlyFile &file, qint64 size, QByteArray &content)
{
    content = QByteArray(size, Qt::Uninitialized);
    char *const data = content.data();
    const qint64 half = size / 2;
    auto secondHalf = std::async(std::launch::async,
                                 [&] { return file.read(half, data + half, size - half) == size - half; });
    const bool first = file.read(0, data, half) == half;
    const bool second = secondHalf.get();
    char more = 0;
    if (first && second && file.read(size, &more, 1) == 0)
        return true;
    content = QByteArray(); // read again from its start, without this copy beside it
    return false;
}

} // namespace

std::optional<QList<QByteArray>> parse(const QByteArray &content)
{
    // Editors on other systems start a file with a byte-order mark; in UTF-16 it also tells the order.
    const bool utf16 = content.startsWith("\xFF\xFE") || content.startsWith("\xFE\xFF");
    std::optional<QList<QByteArray>> items
        = utf16 ? utf16Lines(content) : lines(content.startsWith(Utf8Mark) ? content.sliced(3) : content);
    const auto tooLong = [](const QByteArray &item) {
        return item.size() > LongestLine;
    };
    if (items && std::any_of(items->cbegin(), items->cend(), tooLong))
        return std::nullopt;
    return items;
}

std::optional<QList<QByteArray>> lines(const QByteArray &content)
{
    // One line with no line end keeps the content itself rather than a copy of it.
    if (!content.isEmpty() && !content.contains('\n') && !content.contains('\r')) {
        if (content.contains('\0'))
            return std::nullopt;
        return QList<QByteArray> { content };
    }
    const char *const begin = content.constData();
    const char *const end = begin + content.size();
    // A long list is cut after the line feed nearest its middle, and the halves checked and split on two
    // threads.
    const char *middle = nullptr;
    if (content.size() >= LinesSplitOnOneThread)
        middle = static_cast<const char *>(
            std::memchr(begin + content.size() / 2, '\n', end - begin - content.size() / 2));
    if (!middle)
        return checkedLinesOf(begin, end);
    auto secondHalf = std::async(std::launch::async, checkedLinesOf, middle + 1, end);
    std::optional<QList<QByteArray>> items = checkedLinesOf(begin, middle + 1);
    std::optional<QList<QByteArray>> second = secondHalf.get();
    if (!items || !second)
        return std::nullopt;
    *items += std::move(*second);
    return items;
}

QList<QByteArray> read(const QByteArray &path)
{
    const FileSystem::ReadOnlyFile file(path);
    QFile device;
    if (!file.isOpen() || !device.open(file.handle(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        throw cannotOpen(path);
    if (file.identity().size > LargestFile)
        throw notAList(path);
    QByteArray content;
    if (file.identity().size < LinesSplitOnOneThread || !readInHalves(file, file.identity().size, content)) {
        // The size the file says it has, and one byte more to see it grow. A file of the kernel's says it is
        // empty and may never end: it is read on only until it is more than a list can hold.
        content = device.read(file.identity().size + 1);
        while (device.error() == QFileDevice::NoError && content.size() <= LargestFile) {
            const QByteArray more = device.read(qint64(1) << 20);
            if (more.isEmpty())
                break;
            content += more;
        }
        if (device.error() != QFileDevice::NoError)
            throw Failure(Text::tr("Stream read error"));
    }
    if (content.size() > LargestFile)
        throw notAList(path);
    std::optional<QList<QByteArray>> items = parse(content);
    if (!items)
        throw notAList(path);
    return *std::move(items);
}

std::optional<qsizetype> firstUnwritable(const QList<QByteArray> &items)
{
    for (qsizetype at = 0; at < items.size(); ++at) {
        const QByteArray &item = items.at(at);
        const bool breaksTheLine = item.contains('\n') || item.contains('\r') || item.contains('\0');
        // At the start of the file, these bytes would be read as a byte-order mark.
        const bool readAsAMark = at == 0
            && (item.startsWith(Utf8Mark) || item.startsWith("\xFF\xFE") || item.startsWith("\xFE\xFF"));
        if (breaksTheLine || readAsAMark || item.size() > LongestLine)
            return at;
    }
    return std::nullopt;
}

void write(const QByteArray &path, const QList<QByteArray> &items)
{
    // Checked before the file is touched: what cannot be read back as it was is not written at all.
    if (const std::optional<qsizetype> unwritable = firstUnwritable(items))
        throw Failure(Text::tr("The list cannot be saved: the path \"%1\" cannot stand on a line of its own.")
                          .arg(FileNames::forDisplay(items.at(*unwritable))));
    FileSystem::ReplacementFile file(path);
    if (!file.isOpen())
        throw Failure(Text::tr("Unable to create file \"%1\"").arg(FileNames::forDisplay(path)));
    // Written in chunks: a long list is never copied whole into one more buffer.
    QByteArray chunk;
    chunk.reserve(WriteChunk + 4096);
    const auto flush = [&] {
        if (!file.write(chunk))
            throw Failure(Text::tr("Stream write error"));
        chunk.clear();
    };
    for (const QByteArray &item : items) {
        chunk += item;
        chunk += '\n';
        if (chunk.size() >= WriteChunk)
            flush();
    }
    flush();
    if (!file.commit())
        throw Failure(Text::tr("Stream write error"));
}

} // namespace ListFile
