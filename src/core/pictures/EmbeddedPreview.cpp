// The small preview that a photo's file holds of it, to paint while the photo itself is decoded: a JPEG's
// EXIF thumbnail, turned as the photo is, or a HEIF file's thumbnail.
#include "DecodePaths.h"
#include "Exif.h"
#include "Failure.h"
#include "decoders/Decoders.h"

#include <QBuffer>
#include <QImageReader>

namespace PictureLoader {

using namespace PictureFormats;

namespace {

std::optional<Picture> jpegThumbnail(const OpenedPicture &file)
{
    const QByteArray head = file.device.peek(128 * 1024);
    const QByteArrayView exif = Exif::inJpeg(head);
    const auto [offset, length] = Exif::thumbnailPlace(exif);
    if (length <= 0)
        return std::nullopt;
    QByteArray bytes = exif.sliced(offset, length).toByteArray();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader thumbnailReader(&buffer, "jpeg");
    thumbnailReader.setAutoDetectImageFormat(false);
    QImage thumbnail;
    if (!thumbnailReader.read(&thumbnail))
        return std::nullopt;
    QImageReader photoReader(&file.device, "jpeg");
    photoReader.setAutoDetectImageFormat(false);
    const QSize stored = photoReader.size();
    if (stored.isEmpty())
        return std::nullopt;
    const int orientation = Exif::orientation(exif);
    return Picture { Exif::oriented(thumbnail, orientation),
                     Exif::turnsAQuarter(orientation) ? stored.transposed() : stored, file.identity };
}

} // namespace

std::optional<Picture> embeddedPreviewOf(const OpenedPicture &file)
{
    try {
        std::optional<Picture> preview;
        if (file.format.engine == Engine::Heif) {
            if (const std::optional<Decoders::Decoded> thumbnail = Decoders::heifThumbnail(file.device))
                preview = Picture { thumbnail->image, thumbnail->size, file.identity };
        } else if (file.format.engine == Engine::Qt && file.format.signature == Signature::None) {
            preview = jpegThumbnail(file);
        }
        // A "thumbnail" larger than the photo is a broken file's, not one to show.
        if (preview
            && (preview->image.width() > preview->size.width()
                || preview->image.height() > preview->size.height()))
            return std::nullopt;
        return preview;
    } catch (const Failure &) {
        // Only a picture to show meanwhile: the decode of the photo itself says what is wrong with it.
        return std::nullopt;
    }
}

} // namespace PictureLoader
