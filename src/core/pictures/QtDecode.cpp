// The road through Qt's image plugins: the header is read and held to the memory budget before the plugin
// allocates anything, and the picture is decoded at the size it is drawn where the plugin can.
#include "CancellableReader.h"
#include "DecodePaths.h"
#include "Exif.h"
#include "Failure.h"
#include "HeaderProbes.h"
#include "JpegPart.h"
#include "MemoryBudget.h"
#include "decoders/Decoders.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QTransform>

namespace PictureLoader {

using namespace PictureFormats;

namespace {

// The texts the user reads, for translation.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(PictureLoader)
};

// The reader of a format that the extension chose: the content never chooses another, and photos from
// phones, which record their orientation instead of turning the pixels, come out upright.
void readOnlyTheFormat(QImageReader &reader)
{
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(true);
}

// JPEG's blocks: Qt's reader scales a part as it reads it only when the part lies on this grid.
constexpr int BlockGrid = 8;

// Qt turns a picture upright by mirroring it, then flipping it, then turning it a quarter clockwise; a part
// of the picture shown lies in the picture stored where these steps, undone backwards, take it.
QRect storedPart(QRect upright, QSize stored, QImageIOHandler::Transformations turn)
{
    QRect part = upright;
    if (turn & QImageIOHandler::TransformationRotate90)
        part = QRect(part.y(), stored.height() - part.x() - part.width(), part.height(), part.width());
    if (turn & QImageIOHandler::TransformationFlip)
        part.moveTop(stored.height() - part.y() - part.height());
    if (turn & QImageIOHandler::TransformationMirror)
        part.moveLeft(stored.width() - part.x() - part.width());
    return part;
}

QRect uprightPart(QRect part, QSize stored, QImageIOHandler::Transformations turn)
{
    if (turn & QImageIOHandler::TransformationMirror)
        part.moveLeft(stored.width() - part.x() - part.width());
    if (turn & QImageIOHandler::TransformationFlip)
        part.moveTop(stored.height() - part.y() - part.height());
    if (turn & QImageIOHandler::TransformationRotate90)
        part = QRect(stored.height() - part.y() - part.height(), part.x(), part.height(), part.width());
    return part;
}

// The picture as stored turned upright as Qt's reader turns it: mirrored, flipped, then turned a quarter.
QImage turnedUpright(QImage image, QImageIOHandler::Transformations turn)
{
    if (turn & (QImageIOHandler::TransformationMirror | QImageIOHandler::TransformationFlip))
        image = std::move(image).mirrored(turn & QImageIOHandler::TransformationMirror,
                                          turn & QImageIOHandler::TransformationFlip);
    if (turn & QImageIOHandler::TransformationRotate90)
        image = image.transformed(QTransform().rotate(90));
    return image;
}

// The part widened to the block grid as the file stores it, within the picture.
QRect onBlockGrid(QRect part, QSize stored)
{
    const int left = part.left() / BlockGrid * BlockGrid;
    const int top = part.top() / BlockGrid * BlockGrid;
    const int right = std::min(stored.width(), (part.right() + BlockGrid) / BlockGrid * BlockGrid);
    const int bottom = std::min(stored.height(), (part.bottom() + BlockGrid) / BlockGrid * BlockGrid);
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// The reduction that libjpeg applies while it reads: a half, a quarter or an eighth, as far as the picture
// stays at least as sharp as the scale asks.
int readReduction(double scale)
{
    int reduction = 1;
    while (reduction < BlockGrid && 2 * reduction * scale <= 1)
        reduction *= 2;
    return reduction;
}

// Where decodeRegionWithQt() reads a region: the part on the block grid, as stored, and what of it libjpeg
// reads at the reduction.
struct RegionRead
{
    QRect covered;
    QRect read;
    int reduction = 1;
};

RegionRead regionRead(const PreviewZoom::Region &region, QSize stored, QImageIOHandler::Transformations turn)
{
    const QSize upright = turn & QImageIOHandler::TransformationRotate90 ? stored.transposed() : stored;
    RegionRead where;
    where.covered = onBlockGrid(storedPart(region.part & QRect(QPoint(0, 0), upright), stored, turn), stored);
    where.reduction = readReduction(region.scale);
    where.read
        = QRect(where.covered.topLeft(),
                QSize(std::max(where.reduction, where.covered.width() / where.reduction * where.reduction),
                      std::max(where.reduction, where.covered.height() / where.reduction * where.reduction)));
    return where;
}

// A still WebP decoded by libwebp at the size asked, which is quicker than Qt's plugin; a null picture when
// it cannot be decoded so (an animation, a broken file), for the plugin to read from the start.
QImage stillWebp(QIODevice &device, qint64 size, QSize scaledTo)
{
    // Read whole; a file far larger than any still picture in it is left to the plugin, which streams it.
    if (size > (qint64(64) << 20))
        return {};
    device.seek(0);
    const QByteArray content = device.read(size);
    device.seek(0);
    if (content.size() != size)
        return {};
    return Decoders::webp(content, scaledTo).value_or(QImage());
}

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
    readOnlyTheFormat(reader);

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
    if (format.signature == Signature::Webp && !stored.isEmpty())
        image = stillWebp(device, file.identity.size, turned ? wanted.transposed() : wanted);
    if (image.isNull() && !reader.read(&image)) {
        device.throwIfCalledOff();
        if (jpeg)
            throw Failure(Text::tr("JPEG error"));
        // Qt's reader says what is wrong in English: its words are kept for the details.
        throw Failure(Text::tr("This picture cannot be read."), reader.errorString());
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

namespace PictureLoader {

DecodedRegion decodeRegionWithQt(const OpenedPicture &file, const PreviewZoom::Region &region,
                                 const std::atomic<bool> *cancelled,
                                 const std::function<QByteArray(CancellableReader &)> &content)
{
    const PictureFormat &format = file.format;
    const bool progressive = HeaderProbes::isProgressiveJpeg(file.device.peek(65536));
    MemoryBudget::limitQtAllocations();
    CancellableReader device(file.device, cancelled);
    QImageReader reader(&device, format.qtFormat);
    readOnlyTheFormat(reader);
    const QSize stored = reader.size();
    if (stored.isEmpty() || region.isEmpty())
        throw Failure(Text::tr("JPEG error"));
    const QImageIOHandler::Transformations turn = reader.transformation();
    const bool turned = turn & QImageIOHandler::TransformationRotate90;
    const QSize upright = turned ? stored.transposed() : stored;

    // At the picture's right or bottom edge the part may end off the grid: it is read a few pixels short,
    // less than one pixel of what is read, and stretched over them.
    const auto [covered, read, reduction] = regionRead(region, stored, turn);
    const QSize readSize = read.size() / reduction;
    const MemoryBudget budget(format, file.identity.size);
    budget.checkPicture(upright, readSize, progressive);
    // Qt's reader decodes every row down to the part's last, each across the whole picture; libjpeg alone
    // skips through the rows above the part and turns only the part's blocks into pixels, from the file
    // held whole.
    budget.checkWholeFileFits();
    device.seek(0);
    QImage image = JpegPart::read(content(device), device, read, reduction).value_or(QImage());
    const QImage readAlone = image;
    if (!image.isNull()) {
        image = turnedUpright(std::move(image), turn);
    } else {
        device.seek(0);
        QImageReader cmykReader(&device, format.qtFormat);
        readOnlyTheFormat(cmykReader);
        cmykReader.setClipRect(read);
        cmykReader.setScaledSize(readSize);
        if (!cmykReader.read(&image)) {
            device.throwIfCalledOff();
            throw Failure(Text::tr("JPEG error"));
        }
    }
    const QRect part = uprightPart(covered, stored, turn);
    const QSize wanted = PreviewZoom::Region { part, region.scale }.decodedSize();
    if (image.size() != wanted)
        image = image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    DecodedRegion decoded;
    decoded.part = part;
    decoded.picture = { image, upright, file.identity };
    if (!readAlone.isNull()) {
        decoded.read = readAlone;
        decoded.readPart = read;
        decoded.reduction = reduction;
        decoded.turn = int(turn);
    }
    return decoded;
}

int regionReduction(const PreviewZoom::Region &region)
{
    return readReduction(region.scale);
}

bool canCutRegion(const DecodedRegion &from, const PreviewZoom::Region &region)
{
    if (from.read.isNull() || region.isEmpty())
        return false;
    // libjpeg reads a part of the picture with the pixels it gives the same part within a larger one.
    const auto turn = QImageIOHandler::Transformations(from.turn);
    const QSize upright = from.picture.size;
    const RegionRead where = regionRead(
        region, turn & QImageIOHandler::TransformationRotate90 ? upright.transposed() : upright, turn);
    return !where.covered.isEmpty() && where.reduction == from.reduction
        && from.readPart.contains(where.read);
}

std::optional<DecodedRegion> cutRegion(const DecodedRegion &from, const PreviewZoom::Region &region)
{
    if (!canCutRegion(from, region))
        return std::nullopt;
    const auto turn = QImageIOHandler::Transformations(from.turn);
    const QSize upright = from.picture.size;
    const QSize stored = turn & QImageIOHandler::TransformationRotate90 ? upright.transposed() : upright;
    const auto [covered, read, reduction] = regionRead(region, stored, turn);
    QImage image = turnedUpright(from.read.copy(QRect((read.topLeft() - from.readPart.topLeft()) / reduction,
                                                      read.size() / reduction)),
                                 turn);
    const QRect part = uprightPart(covered, stored, turn);
    const QSize wanted = PreviewZoom::Region { part, region.scale }.decodedSize();
    if (image.size() != wanted)
        image = image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    DecodedRegion cut = from;
    cut.part = part;
    cut.picture.image = image;
    cut.sharpest = false;
    return cut;
}

} // namespace PictureLoader
