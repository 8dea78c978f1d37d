// The road through Qt's image plugins: the header is read and held to the memory budget before the plugin
// allocates anything, and the picture is decoded at the size it is drawn where the plugin can.
#include "CancellableReader.h"
#include "DecodePaths.h"
#include "Exif.h"
#include "Failure.h"
#include "HeaderProbes.h"
#include "MemoryBudget.h"

#include <QCoreApplication>
#include <QImageReader>

namespace PictureLoader {

using namespace PictureFormats;

namespace {

// The texts the user reads, for translation.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(PictureLoader)
};

} // namespace

Picture decodeWithQt(const OpenedPicture &file, const PreviewFit::DecodeTarget &target,
                     const std::atomic<bool> *cancelled)
{
    const PictureFormat &format = file.format;
    const bool jpeg = format.signature == Signature::None;
    // Read before the decoder takes the header from the file.
    const QByteArray head = file.device.peek(65536);
    const bool progressive = jpeg && HeaderProbes::isProgressiveJpeg(head);
    const QSize canvas = format.signature == Signature::Gif ? HeaderProbes::gifScreenSize(head) : QSize();
    if (format.signature == Signature::AppleIcon
        && !HeaderProbes::appleIconEntriesFit(file.device, file.identity.size))
        throw Failure(Text::tr("This icon lists parts that its file does not hold."));

    MemoryBudget::limitQtAllocations();
    const int webpTurn
        = format.signature == Signature::Webp ? Exif::webpOrientation(file.device, file.identity.size) : 1;
    CancellableReader device(file.device, cancelled);
    QImageReader reader(&device, format.qtFormat);
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    // Photos from phones record their orientation instead of turning the pixels; show them upright.
    reader.setAutoTransform(true);

    // The size is read from the header, so that the picture can be decoded at the size it is drawn. A
    // header that claims an empty picture says nothing useful: the decoded picture is taken as it comes.
    const QSize stored = reader.size();
    const bool turned = (reader.transformation() & QImageIOHandler::TransformationRotate90)
        || Exif::turnsAQuarter(webpTurn);
    QSize wanted;
    if (!stored.isEmpty()) {
        const QSize upright = turned ? stored.transposed() : stored;
        wanted = PreviewFit::decodeSize(upright, target);
        MemoryBudget(format, file.identity.size)
            .checkPicture(upright.expandedTo(turned ? canvas.transposed() : canvas), wanted, progressive);
        if (wanted != upright)
            reader.setScaledSize(turned ? wanted.transposed() : wanted);
    }
    QImage image;
    if (!reader.read(&image)) {
        device.throwIfCalledOff();
        if (jpeg)
            throw Failure(Text::tr("JPEG error"));
        throw Failure(reader.errorString());
    }
    image = Exif::oriented(image, webpTurn);
    const QSize own = !stored.isEmpty() ? (turned ? stored.transposed() : stored) : image.size();
    if (stored.isEmpty())
        wanted = PreviewFit::decodeSize(own, target);
    if (image.size() != wanted && !wanted.isEmpty())
        image = image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return { image, own, file.identity };
}

} // namespace PictureLoader
