/*
 * Reads and writes list files. read takes the whole file through the platform layer's handle and
 * splits it with parse. write sends the items back, a line feed after each, through a replacement
 * file that only takes the old one's place on commit. Each failure becomes a Failure whose
 * translated text names the path in its display form.
 */
#include "ListFile.h"

#include "Failure.h"
#include "FileNames.h"
#include "platform/FileSystem.h"

#include <QCoreApplication>
#include <QFile>

namespace ListFile {

namespace {

// The texts the user reads, for translation.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(ListFile)
};

// The size at which write hands its buffer to the file; the buffer can run past it by the last
// item added.
constexpr qsizetype WriteChunk = 256 * 1024;

Failure cannotOpen(const QByteArray &path)
{
    return Failure(Text::tr("Unable to open file \"%1\"").arg(FileNames::forDisplay(path)));
}

} // namespace

QList<QByteArray> parse(const QByteArray &content)
{
    QList<QByteArray> items;
    // One line with no line end keeps the content itself rather than a copy of it.
    if (!content.isEmpty() && !content.contains('\n') && !content.contains('\r'))
        return { content };
    const char *const begin = content.constData();
    const qsizetype size = content.size();
    qsizetype lineStart = 0;
    for (qsizetype at = 0; at < size; ++at) {
        const char c = begin[at];
        if (c != '\n' && c != '\r')
            continue;
        items.append(QByteArray(begin + lineStart, at - lineStart));
        // A CR followed by an LF is one line end, so "a\r\nb" gives "a" and "b", while "a\n\nb"
        // gives "a", "" and "b".
        if (c == '\r' && at + 1 < size && begin[at + 1] == '\n')
            ++at;
        lineStart = at + 1;
    }
    // Text after the last line end is the final item; a trailing line end leaves lineStart at size
    // and adds nothing.
    if (lineStart < size)
        items.append(QByteArray(begin + lineStart, size - lineStart));
    return items;
}

QList<QByteArray> read(const QByteArray &path)
{
    const FileSystem::ReadOnlyFile file(path);
    // device is declared after file, so it is destroyed first, and DontCloseHandle leaves the
    // handle to file.
    QFile device;
    if (!file.isOpen() || !device.open(file.handle(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        throw cannotOpen(path);
    const QByteArray content = device.readAll();
    if (device.error() != QFileDevice::NoError)
        throw Failure(Text::tr("Stream read error"));
    return parse(content);
}

void write(const QByteArray &path, const QList<QByteArray> &items)
{
    FileSystem::ReplacementFile file(path);
    if (!file.isOpen())
        throw Failure(Text::tr("Unable to create file \"%1\"").arg(FileNames::forDisplay(path)));
    // Written in chunks: a long list is never copied whole into one more buffer.
    QByteArray chunk;
    // The extra room takes an item that crosses the threshold by up to 4096 bytes without growing
    // the buffer.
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
