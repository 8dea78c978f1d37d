#pragma once

#include <QByteArray>
#include <QColor>
#include <QImageIOHandler>
#include <QList>
#include <QSize>
#include <QString>

#include <QTemporaryDir>
#include <QtEndian>

#include <functional>

// Pictures and files that tests make for themselves, in a folder of their own.
namespace Fixtures {

/// A temporary folder that is removed with everything in it, names that are not valid UTF-8 included
/// (QTemporaryDir cannot remove those).
class TemporaryFolder
{
public:
    TemporaryFolder();
    ~TemporaryFolder();
    bool isValid() const { return m_folder.isValid(); }
    QString path() const { return m_folder.path(); }
    QByteArray bytes() const;

private:
    QTemporaryDir m_folder;
};

/// A number as files store it: little-endian (TIFF "II", RIFF, BMP) or big-endian (PNG, ICNS).
template<typename Number> QByteArray stored(Number value, bool littleEndian)
{
    QByteArray bytes(sizeof value, Qt::Uninitialized);
    if (littleEndian)
        qToLittleEndian(value, bytes.data());
    else
        qToBigEndian(value, bytes.data());
    return bytes;
}
inline QByteArray le16(quint16 value)
{
    return stored(value, true);
}
inline QByteArray le32(quint32 value)
{
    return stored(value, true);
}
inline QByteArray be16(quint16 value)
{
    return stored(value, false);
}
inline QByteArray be32(quint32 value)
{
    return stored(value, false);
}

/// Writes the bytes to folder/name and returns the path as bytes.
QByteArray writeFile(const QString &folder, const QByteArray &name, const QByteArray &content);

/// The whole content of the file at the path's bytes; empty when it cannot be read.
QByteArray readFile(const QByteArray &path);

/// Encodes a picture of one colour with Qt's writer for the format.
QByteArray encodedImage(QSize size, const QColor &colour, const char *format);
/// Encodes the picture with Qt's writer for the format.
QByteArray encodedImage(const QImage &image, const char *format);

/// Writes a picture of one colour under the name, encoded with Qt's writer for the format.
/// A PNG that takes its decoder a good while: noise from the seed (twelve megapixels unless told), stored
/// uncompressed.
QByteArray writeSlowPicture(const QString &folder, const QByteArray &name, quint32 seed = 12345,
                            QSize size = { 4000, 3000 });

QByteArray writeImage(const QString &folder, const QByteArray &name, QSize size, const QColor &colour,
                      const char *format);

/// A JPEG whose metadata says how to turn the stored pixels to show them upright.
QByteArray jpegWithOrientation(QSize stored, QImageIOHandler::Transformations orientation);

/// A PNG signature and a header that claims the size, with nothing after it.
QByteArray pngHeaderClaiming(QSize size);

/// The message of the Failure the work throws; empty when it throws none.
QString failureMessageOf(const std::function<void()> &work);

/// A 1 x 1 red GIF (Qt has no GIF writer).
QByteArray tinyGif();

/// The peak resident size of the process since it was last reset, in kilobytes; -1 when the system does
/// not say.
qint64 peakKilobytes();
/// Starts the peak resident size again from what the process holds now; false when the system cannot.
bool resetPeak();

/// Sets LC_ALL for one test and puts the locale variables back afterwards.
class LocaleEnvironment
{
public:
    explicit LocaleEnvironment(const QByteArray &lcAll);
    ~LocaleEnvironment();
    LocaleEnvironment(const LocaleEnvironment &) = delete;
    LocaleEnvironment &operator=(const LocaleEnvironment &) = delete;

private:
    struct Saved
    {
        const char *name;
        QByteArray value;
        bool set;
    };
    QList<Saved> m_saved;
};

} // namespace Fixtures
