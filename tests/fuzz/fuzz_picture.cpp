// The picture loader, fed bytes under each registered extension (and a few others): it must end with a
// picture or a Failure, whatever the bytes, and the small preview a file holds must be none or fit its
// photo. The first byte picks the extension, the second the preview area, the rest is the file.
#include "Failure.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "PictureLoader.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

namespace {

// New extensions go before the last two, so that the corpus keeps the extensions it was made with.
const char *const Extensions[]
    = { "bmp",  "xpm",  "png", "pbm",  "pgm", "ppm", "ico",  "icns", "cur",  "jpg",  "jpeg",
        "jpe",  "jfif", "tif", "tiff", "gif", "JPG", "webp", "heic", "HEIC", "heif", "hif",
        "avif", "jxl",  "dng", "cr2",  "nef", "arw", "DNG",  "txt",  "" };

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
        // As the window reads a photo: opened once, its preview read, then its picture decoded.
        const PictureLoader::PictureFile opened(path);
        if (const std::optional<Picture> preview = opened.embeddedPreview()) {
            FUZZ_CHECK(!preview->image.isNull() && !preview->isEmpty());
            FUZZ_CHECK(preview->image.width() <= preview->size.width()
                       && preview->image.height() <= preview->size.height());
        }
        const Picture picture = opened.decode(target);
        FUZZ_CHECK(picture.isEmpty() == picture.image.isNull());
        if (!picture.isEmpty())
            FUZZ_CHECK(picture.image.width() <= picture.size.width()
                       && picture.image.height() <= picture.size.height());
    } catch (const Failure &failure) {
        FUZZ_CHECK(!failure.message().isEmpty());
    }
    return 0;
}
