/*
 * Builds the files tests read: images encoded by Qt's writers, and by hand a PNG header with no
 * pixels and noise that decodes slowly. Files are written and read through the C library so byte
 * names pass unchanged, and a folder removes itself by walking its tree. It also reads the
 * process's peak resident size from /proc and swaps locale variables for the length of a scope.
 */
#include "Fixtures.h"

#include "Failure.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>

#include <cstdio>

#include <ftw.h>

namespace Fixtures {

namespace {

int removeEntry(const char *path, const struct stat *, int, struct FTW *)
{
    // A nonzero result stops nftw's walk at the first entry that cannot be removed.
    return ::remove(path);
}

quint32 crc32(QByteArrayView bytes)
{
    // Bitwise CRC-32 as PNG chunks need it: start from all ones and invert at the end.
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray bigEndian(quint32 value)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToBigEndian(value, bytes.data());
    return bytes;
}

} // namespace

TemporaryFolder::TemporaryFolder()
{
    // Removal is left to the destructor's own walk of the tree.
    m_folder.setAutoRemove(false);
}

TemporaryFolder::~TemporaryFolder()
{
    // FTW_DEPTH visits children before their folder, so each folder is empty when it is removed.
    // FTW_PHYS removes links themselves, not what they point at.
    if (m_folder.isValid())
        ::nftw(bytes().constData(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

QByteArray TemporaryFolder::bytes() const
{
    return QFile::encodeName(m_folder.path());
}

QByteArray writeFile(const QString &folder, const QByteArray &name, const QByteArray &content)
{
    // Through the C library, so that a name that is not valid UTF-8 is written as given.
    const QByteArray path = QFile::encodeName(folder) + '/' + name;
    std::FILE *file = std::fopen(path.constData(), "wb");
    const bool written
        = file && std::fwrite(content.constData(), 1, size_t(content.size()), file) == size_t(content.size());
    // fclose is checked too, since buffered bytes may only fail to reach the disk when flushed.
    if (!file || std::fclose(file) != 0 || !written)
        qFatal("Fixtures: cannot write %s", path.constData());
    return path;
}

QByteArray readFile(const QByteArray &path)
{
    // Through the C library, like writeFile, so that a name that is not valid UTF-8 is read as given.
    std::FILE *file = std::fopen(path.constData(), "rb");
    if (!file)
        return {};
    QByteArray content;
    char chunk[65536];
    // fread returns 0 both at the end and on an error, so a failed read yields what was read so
    // far.
    for (std::size_t read; (read = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
        content.append(chunk, qsizetype(read));
    std::fclose(file);
    return content;
}

QByteArray encodedImage(QSize size, const QColor &colour, const char *format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return encodedImage(image, format);
}

QByteArray encodedImage(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // Fails the whole run with Qt's reason rather than handing a test empty bytes.
    if (!writer.write(image))
        qFatal("Fixtures: Qt cannot write %s: %s", format, qPrintable(writer.errorString()));
    return bytes;
}

QByteArray writeImage(const QString &folder, const QByteArray &name, QSize size, const QColor &colour,
                      const char *format)
{
    return writeFile(folder, name, encodedImage(size, colour, format));
}

QByteArray jpegWithOrientation(QSize stored, QImageIOHandler::Transformations orientation)
{
    QImage image(stored, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    // The orientation goes into the file's metadata; the white pixels stay as stored, so only the
    // stored size shows which way they lie.
    writer.setTransformation(orientation);
    if (!writer.write(image))
        qFatal("Fixtures: cannot write an oriented JPEG");
    return bytes;
}

QByteArray pngHeaderClaiming(QSize size)
{
    // The chunk type is part of the bytes its CRC covers, but not of the length written before it.
    QByteArray header = "IHDR" + bigEndian(quint32(size.width())) + bigEndian(quint32(size.height()));
    header += QByteArray("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA, deflate, no filter, no interlace
    // An empty data chunk and the end: a reader learns the size without meeting the end of the file first.
    const QByteArray data("IDAT");
    const QByteArray end("IEND");
    // bigEndian(13) is the header's data length: 4 + 4 + 5 bytes. For any size the file is 57
    // bytes: 8 of signature, 25 of header chunk, and 12 each for IDAT and IEND.
    return QByteArray("\x89PNG\r\n\x1a\n") + bigEndian(13) + header + bigEndian(crc32(header)) + bigEndian(0)
        + data + bigEndian(crc32(data)) + bigEndian(0) + end + bigEndian(crc32(end));
}

QString failureMessageOf(const std::function<void()> &work)
{
    // Only a Failure is caught; any other exception passes on to the test.
    try {
        work();
    } catch (const Failure &failure) {
        return failure.message();
    }
    return {};
}

qint64 peakKilobytes()
{
    QFile status(u"/proc/self/status"_qs);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

bool resetPeak()
{
    QFile clear(u"/proc/self/clear_refs"_qs);
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

QByteArray tinyGif()
{
    return QByteArray::fromHex("474946383961010001008000"
                               "00ff0000000000"
                               "2c00000000010001000002024401003b");
}

LocaleEnvironment::LocaleEnvironment(const QByteArray &lcAll)
{
    for (const char *name : { "LC_ALL", "LC_MESSAGES", "LANG" })
        m_saved.append({ name, qgetenv(name), qEnvironmentVariableIsSet(name) });
    qputenv("LC_ALL", lcAll);
}

LocaleEnvironment::~LocaleEnvironment()
{
    for (const auto &[name, value, set] : m_saved) {
        // All three are put back, though only LC_ALL was changed here.
        if (set)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
}

QByteArray writeSlowPicture(const QString &folder, const QByteArray &name, quint32 seed, QSize size)
{
    QImage noise(size, QImage::Format_RGB32);
    quint32 state = seed;
    for (int y = 0; y < noise.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(noise.scanLine(y));
        for (int x = 0; x < noise.width(); ++x) {
            // Each pixel advances the generator once, so the same seed and size give the same
            // picture.
            state = state * 1664525u + 1013904223u;
            // The top 24 bits of the state become the colour; the alpha byte is set to 0xFF as
            // Format_RGB32 needs.
            line[x] = 0xFF000000u | (state >> 8);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(100); // no compression: quick to write, still slow to decode
    writer.write(noise);
    return writeFile(folder, name, bytes);
}

} // namespace Fixtures
