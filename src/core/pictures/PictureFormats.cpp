/*
 * Describes every format the program shows in one constant table, which serves all lookups: a
 * format by its extension, the lists of extensions, and the check on a file's first bytes.
 * formatForExtension lowers the extension and scans the table in order. It returns a pointer into
 * the static table, valid for the program's whole run. The extension lists and path tests are
 * built on the same table, so they agree with what PictureFile accepts. signatureMatches looks
 * only at the head of the file that the caller passes in, and it reports a head too short for its
 * comparison as no match.
 */
#include "PictureFormats.h"

#include "FileNames.h"

namespace PictureFormats {

namespace {

// The only files that can be shown. JPEG has no signature check: its decoder reports every bad file.
constexpr PictureFormat Formats[] = {
    { "bmp", "bmp", Signature::Bitmap },
    { "xpm", "xpm", Signature::PixMap },
    { "png", "png", Signature::Png },
    { "pbm", "pbm", Signature::PortableAnyMap },
    { "pgm", "pgm", Signature::PortableAnyMap },
    { "ppm", "ppm", Signature::PortableAnyMap },
    { "ico", "ico", Signature::Icon },
    { "icns", "icns", Signature::AppleIcon },
    { "cur", "cur", Signature::Cursor },
    { "jpg", "jpeg", Signature::None },
    { "jpeg", "jpeg", Signature::None },
    { "jpe", "jpeg", Signature::None },
    { "jfif", "jpeg", Signature::None },
    { "tif", "tiff", Signature::Tiff },
    { "tiff", "tiff", Signature::Tiff },
    { "gif", "gif", Signature::Gif },
    { "webp", "webp", Signature::Webp },
    { "heic", nullptr, Signature::Heif, Engine::Heif },
    { "heif", nullptr, Signature::Heif, Engine::Heif },
    { "hif", nullptr, Signature::Heif, Engine::Heif },
    { "avif", nullptr, Signature::Heif, Engine::Heif },
    { "jxl", nullptr, Signature::JpegXl, Engine::JpegXl },
    // Camera RAW: LibRaw tells the make from the content.
    { "dng", nullptr, Signature::None, Engine::CameraRaw },
    { "cr2", nullptr, Signature::None, Engine::CameraRaw },
    { "cr3", nullptr, Signature::None, Engine::CameraRaw },
    { "crw", nullptr, Signature::None, Engine::CameraRaw },
    { "nef", nullptr, Signature::None, Engine::CameraRaw },
    { "nrw", nullptr, Signature::None, Engine::CameraRaw },
    { "arw", nullptr, Signature::None, Engine::CameraRaw },
    { "srf", nullptr, Signature::None, Engine::CameraRaw },
    { "sr2", nullptr, Signature::None, Engine::CameraRaw },
    { "orf", nullptr, Signature::None, Engine::CameraRaw },
    { "rw2", nullptr, Signature::None, Engine::CameraRaw },
    { "raf", nullptr, Signature::None, Engine::CameraRaw },
    { "pef", nullptr, Signature::None, Engine::CameraRaw },
    { "srw", nullptr, Signature::None, Engine::CameraRaw },
    { "x3f", nullptr, Signature::None, Engine::CameraRaw },
    { "3fr", nullptr, Signature::None, Engine::CameraRaw },
    { "erf", nullptr, Signature::None, Engine::CameraRaw },
    { "kdc", nullptr, Signature::None, Engine::CameraRaw },
    { "mrw", nullptr, Signature::None, Engine::CameraRaw },
    { "mef", nullptr, Signature::None, Engine::CameraRaw },
    { "mos", nullptr, Signature::None, Engine::CameraRaw },
    { "iiq", nullptr, Signature::None, Engine::CameraRaw },
    { "rwl", nullptr, Signature::None, Engine::CameraRaw },
    // Videos, shown by a frame that FFmpeg's libraries decode.
    { "mp4", nullptr, Signature::QuickTime, Engine::Video },
    { "mov", nullptr, Signature::QuickTime, Engine::Video },
    { "m4v", nullptr, Signature::QuickTime, Engine::Video },
    { "3gp", nullptr, Signature::QuickTime, Engine::Video },
    { "mkv", nullptr, Signature::Matroska, Engine::Video },
    { "webm", nullptr, Signature::Matroska, Engine::Video },
    { "avi", nullptr, Signature::Avi, Engine::Video },
};

} // namespace

const PictureFormat *formatForExtension(const QByteArray &extension)
{
    // The table's extensions are all lower case, so lowering here makes "JPG" and "jpg" find the
    // same entry with a plain equality test.
    const QByteArray lowered = extension.toLower();
    for (const PictureFormat &format : Formats) {
        if (format.extension == lowered)
            return &format;
    }
    return nullptr;
}

bool signatureMatches(Signature signature, QByteArrayView head)
{
    // Every enumerator returns inside the switch; the final return false is reached only for a
    // value outside the enum.
    switch (signature) {
    case Signature::None:
        return true;
    case Signature::Bitmap:
        return head.startsWith("BM");
    case Signature::PixMap:
        return head.startsWith("/* XPM */");
    case Signature::Png:
        return head.startsWith("\x89PNG\r\n\x1a\n");
    case Signature::PortableAnyMap:
        // The length is checked before indexing, since the head may be shorter than two bytes. Any
        // digit from 1 to 6 after the 'P' is accepted, so one signature serves pbm, pgm and ppm
        // alike.
        return head.size() >= 2 && head[0] == 'P' && head[1] >= '1' && head[1] <= '6';
    case Signature::Icon:
        // The view is given its length of 4 explicitly: a literal beginning with a zero byte would
        // otherwise be cut short at that byte.
        return head.startsWith(QByteArrayView("\0\0\1\0", 4));
    case Signature::Cursor:
        return head.startsWith(QByteArrayView("\0\0\2\0", 4));
    case Signature::AppleIcon:
        return head.startsWith("icns");
    case Signature::Tiff:
        // Classic TIFF (42) and BigTIFF (43), in either byte order.
        return head.startsWith(QByteArrayView("II*\0", 4)) || head.startsWith(QByteArrayView("MM\0*", 4))
            || head.startsWith(QByteArrayView("II+\0", 4)) || head.startsWith(QByteArrayView("MM\0+", 4));
    case Signature::Gif:
        return head.startsWith("GIF87a") || head.startsWith("GIF89a");
    case Signature::Webp:
        // sliced(8, 4) needs twelve bytes, hence the length test first. The same opening is
        // checked for Avi; the two are told apart by the four bytes at offset 8.
        return head.size() >= 12 && head.startsWith("RIFF") && head.sliced(8, 4) == "WEBP";
    case Signature::Heif:
        // An ISO media file: its first box is the file type.
        return head.size() >= 12 && head.sliced(4, 4) == "ftyp";
    case Signature::JpegXl:
        // A bare code stream, or the container.
        return head.startsWith("\xFF\x0A") || head.startsWith(QByteArrayView("\0\0\0\x0CJXL \r\n\x87\n", 12));
    case Signature::QuickTime: {
        // The file type box; older QuickTime files begin with their movie, its data or room to spare.
        if (head.size() < 8)
            return false;
        const QByteArrayView box = head.sliced(4, 4);
        return box == "ftyp" || box == "moov" || box == "mdat" || box == "wide" || box == "free"
            || box == "skip" || box == "pnot";
    }
    case Signature::Matroska:
        return head.startsWith("\x1A\x45\xDF\xA3");
    case Signature::Avi:
        return head.size() >= 12 && head.startsWith("RIFF") && head.sliced(8, 4) == "AVI ";
    }
    return false;
}

QList<QByteArray> pictureExtensions()
{
    QList<QByteArray> extensions;
    for (const PictureFormat &format : Formats)
        extensions.append(format.extension.toByteArray());
    return extensions;
}

bool hasPictureExtension(const QByteArray &path)
{
    // This is true exactly when formatForExtension finds an entry, the same test that
    // PictureFile's constructor applies.
    return formatForExtension(FileNames::pictureExtensionOf(path)) != nullptr;
}

QList<QByteArray> videoExtensions()
{
    QList<QByteArray> extensions;
    // A format counts as a video by its engine alone, not by its signature.
    for (const PictureFormat &format : Formats) {
        if (format.engine == Engine::Video)
            extensions.append(format.extension.toByteArray());
    }
    return extensions;
}

bool hasVideoExtension(const QByteArray &path)
{
    const PictureFormat *format = formatForExtension(FileNames::pictureExtensionOf(path));
    // An unknown extension yields a null pointer, which is tested before the engine is read.
    return format && format->engine == Engine::Video;
}

} // namespace PictureFormats
