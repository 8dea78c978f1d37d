// The video road, fed bytes under each video extension: it must end with a frame or a Failure, whatever
// the bytes, within the bounds of time and memory that a video's decode keeps. The first byte picks the
// extension, the second the preview area, the rest is the file.
#include "Failure.h"
#include "FuzzCheck.h"
#include "PictureLoader.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

// New extensions go last, so that the corpus keeps the extensions it was made with.
const char *const Extensions[] = { "mp4", "mov", "m4v", "3gp", "mkv", "webm", "avi", "MOV" };

QTemporaryDir *folder = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication application(*argc, *argv);
    folder = new QTemporaryDir(); // lives for the whole run
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const char *extension = Extensions[data[0] % std::size(Extensions)];
    const PreviewFit::DecodeTarget target { data[1] == 0 ? QSize() : QSize(data[1] * 8, data[1] * 6),
                                            (data[1] & 1) == 0, (data[1] & 2) == 0 };
    const QByteArray path = QFile::encodeName(folder->path()) + "/input." + extension;
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char *>(data + 2), qint64(size - 2));
    file.close();
    try {
        // As the window reads a video: opened once, no preview of its own, then its frame decoded.
        const PictureLoader::PictureFile opened(path);
        FUZZ_CHECK(!opened.embeddedPreview());
        const Picture picture = opened.decode(target);
        FUZZ_CHECK(!picture.isEmpty() && !picture.image.isNull());
        FUZZ_CHECK(picture.image.width() <= picture.size.width()
                   && picture.image.height() <= picture.size.height());
        FUZZ_CHECK(!picture.duration || picture.duration->count() >= 0);
    } catch (const Failure &failure) {
        FUZZ_CHECK(!failure.message().isEmpty());
    }
    return 0;
}
