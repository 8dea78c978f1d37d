// The video road, fed bytes under each video extension: it must end with a frame or a Failure, whatever
// the bytes, within the bounds of time and memory that a video's decode keeps. The first byte picks the
// extension, the second the preview area, the rest is the file.
#include "Failure.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "PictureLoader.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

namespace {

// New extensions go last, so that the corpus keeps the extensions it was made with.
const char *const Extensions[] = { "mp4", "mov", "m4v", "3gp", "mkv", "webm", "avi", "MOV" };

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::optional<FuzzInput::File> input = FuzzInput::written(data, size, Extensions);
    if (!input)
        return 0;
    const auto &[path, target] = *input;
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
