#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// The formats the program shows (videos by a frame): by extension, who decodes them and what their files
// begin with. Runs on any thread.
namespace PictureFormats {

/// What the first bytes of a file of the format must be. None: the decoder itself tells a bad file.
enum class Signature {
    None,
    Bitmap,
    PixMap,
    Png,
    PortableAnyMap,
    Icon,
    Cursor,
    AppleIcon,
    Tiff,
    Gif,
    Webp,
    Heif,
    JpegXl,
    QuickTime,
    Matroska,
    Avi
};

/// Who decodes the format: Qt's image plugins, or a library of its own.
enum class Engine { Qt, Heif, JpegXl, CameraRaw, Video };

/// One format the program shows, known by one extension.
struct PictureFormat
{
    QByteArrayView extension;
    const char *qtFormat;
    Signature signature;
    Engine engine = Engine::Qt;
};

/// The format of an extension (without the dot, any letter case); none for one the program does not show.
const PictureFormat *formatForExtension(const QByteArray &extension);

/// True when the first bytes of a file are what the format's files begin with.
bool signatureMatches(Signature signature, QByteArrayView head);

/// The extensions of every format the program shows, in lower case, without the dot.
QList<QByteArray> pictureExtensions();

/// True when the path's extension is one the program shows, in any letter case.
bool hasPictureExtension(const QByteArray &path);

/// The extensions of the videos the program shows by a frame, in lower case, without the dot.
QList<QByteArray> videoExtensions();

/// True when the path's extension is one of a video the program shows, in any letter case.
bool hasVideoExtension(const QByteArray &path);

} // namespace PictureFormats
