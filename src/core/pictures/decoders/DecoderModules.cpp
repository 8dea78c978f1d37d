// The decoders of Decoders.h, each in a module of its own that is opened the first time a picture needs
// it: a start-up maps none of the format libraries, and a session only those of the formats it meets.
#include "DecoderModule.h"

#include "Failure.h"
#include "platform/FileSystem.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibrary>

#include <mutex>

namespace Decoders {

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(PictureLoader)
};

// Where the modules are: one folder up from the program, in lib/<multiarch>/olvo-photo-renamer/, both
// installed and in a build tree, where the program, the tests and the benchmarks are one folder down.
QString moduleFolder()
{
    return QFile::decodeName(FileSystem::programFolder()) + u"/../"_qs + QStringLiteral(OLVO_MODULE_SUBFOLDER)
        + u'/';
}

struct Opened
{
    const Module *module = nullptr;
    QString error; // why there is none
};

Opened open(const QString &name)
{
    QLibrary library(moduleFolder() + name);
    // Kept for the rest of the run: the next picture of its format needs it again.
    library.setLoadHints(QLibrary::PreventUnloadHint);
    if (!library.load())
        return { nullptr, library.errorString() };
    using Entry = const Module *(*)();
    const auto entry = reinterpret_cast<Entry>(library.resolve(ModuleEntry));
    const Module *module = entry ? entry() : nullptr;
    if (!module || module->interface != ModuleInterface)
        return { nullptr, Text::tr("%1 was built for another version of the program").arg(name) };
    return { module, {} };
}

// The module of the name, opened once; one that could not be opened is not tried again for every picture
// of its format. A copy of the answer: the table may grow under another thread.
Opened opened(const QString &name)
{
    static std::mutex guard;
    static QHash<QString, Opened> tried;
    const std::lock_guard lock(guard);
    auto known = tried.constFind(name);
    if (known == tried.cend())
        known = tried.insert(name, open(name));
    return *known;
}

// The module of the name; the failure is thrown, the reason in its details, when it cannot be opened.
const Module &required(const QString &name, Failure (*failure)(const QString &))
{
    const Opened module = opened(name);
    if (!module.module)
        throw failure(module.error);
    return *module.module;
}

Failure heifFailure(const QString &reason)
{
    return Failure(Text::tr("This HEIF picture cannot be read."), reason);
}

Failure rawFailure(const QString &reason)
{
    return Failure(Text::tr("This camera RAW file cannot be read."), reason);
}

Failure jpegXlFailure(const QString &reason)
{
    return Failure(Text::tr("JPEG XL error"), reason);
}

Failure videoFailure(const QString &reason)
{
    return Failure(Text::tr("This video cannot be read."), reason);
}

} // namespace

Decoded heif(QIODevice &file, const PreviewFit::DecodeTarget &target, const SizeCheck &check)
{
    return required(u"olvo-heif"_qs, heifFailure).heif(file, target, check);
}

std::optional<Decoded> heifThumbnail(QIODevice &file)
{
    return required(u"olvo-heif"_qs, heifFailure).heifThumbnail(file);
}

Decoded jpegXl(QByteArrayView content, const PreviewFit::DecodeTarget &target, const SizeCheck &check)
{
    return required(u"olvo-jpegxl"_qs, jpegXlFailure).jpegXl(content, target, check);
}

Decoded cameraRaw(QIODevice &file, const PreviewFit::DecodeTarget &target, const SizeCheck &check)
{
    return required(u"olvo-raw"_qs, rawFailure).cameraRaw(file, target, check);
}

Decoded video(QIODevice &file, const PreviewFit::DecodeTarget &target, const SizeCheck &check,
              const std::atomic<bool> *cancelled)
{
    return required(u"olvo-video"_qs, videoFailure).video(file, target, check, cancelled);
}

std::optional<QImage> webp(QByteArrayView content, QSize scaledTo)
{
    // Without its module, Qt's plugin reads WebP as before.
    const Module *module = opened(u"olvo-webp"_qs).module;
    return module ? module->webp(content, scaledTo) : std::nullopt;
}

} // namespace Decoders
