// The road through the libraries of the formats that Qt's plugins do not read: libheif, LibRaw and FFmpeg's
// read the file as they need it, libjxl takes it whole. Each tells the picture's size before allocating it,
// and the memory budget is asked then.
#include "CancellableReader.h"
#include "DateTaken.h"
#include "DecodePaths.h"
#include "Failure.h"
#include "MemoryBudget.h"
#include "decoders/Decoders.h"

#include <QCoreApplication>

namespace PictureLoader {

using namespace PictureFormats;

namespace {

// The texts the user reads, for translation.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(PictureLoader)
};

} // namespace

Picture decodeWithLibrary(const OpenedPicture &file, const PreviewFit::DecodeTarget &target,
                          const std::atomic<bool> *cancelled)
{
    const qint64 size = file.identity.size;
    const MemoryBudget budget(file.format, size);
    const Decoders::SizeCheck check = [&budget](QSize own, qint64 heldBytes) {
        budget.checkDecode(own, heldBytes);
    };
    CancellableReader device(file.device, cancelled);
    if (file.format.engine == Engine::Video) {
        const Decoders::Decoded decoded = Decoders::video(device, target, check, cancelled);
        device.throwIfCalledOff();
        return { decoded.image, decoded.size, file.identity, decoded.taken, decoded.duration };
    }
    if (file.format.engine != Engine::JpegXl) {
        // libheif and LibRaw read what they need of the file themselves: for a camera's preview, a small
        // part.
        const Decoders::Decoded decoded = file.format.engine == Engine::Heif
            ? Decoders::heif(device, target, check)
            : Decoders::cameraRaw(device, target, check);
        device.throwIfCalledOff();
        return { decoded.image, decoded.size, file.identity, decoded.taken };
    }
    budget.checkWholeFileFits();
    QByteArray content;
    content.reserve(size);
    while (content.size() < size) {
        const QByteArray step = device.read(std::min<qint64>(size - content.size(), qint64(4) << 20));
        device.throwIfCalledOff();
        if (step.isEmpty())
            throw Failure(Text::tr("Stream read error"));
        content += step;
    }
    const Decoders::Decoded decoded = Decoders::jpegXl(content, target, check);
    return { decoded.image, decoded.size, file.identity, DateTaken::inJpegXl(content) };
}

} // namespace PictureLoader
