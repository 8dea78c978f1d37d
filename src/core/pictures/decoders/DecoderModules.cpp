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

// The module of the name, opened once; the failure given is thrown with the reason when it cannot be.
const Module &module(const QString &name, const std::function<Failure(const QString &)> &failure)
{
    static std::mutex guard;
    static QHash<QString, const Module *> opened;
    const std::lock_guard lock(guard);
    if (const Module *known = opened.value(name))
        return *known;
    const Opened attempt = open(name);
    if (!attempt.module)
        throw failure(attempt.error);
    opened.insert(name, attempt.module);
    return *attempt.module;
}

Failure heifFailure(const QString &reason)
{
    return Failure(Text::tr("This HEIF picture cannot be read: %1").arg(reason));
}

Failure rawFailure(const QString &reason)
{
    return Failure(Text::tr("This camera RAW file cannot be read: %1").arg(reason));
}

Failure jpegXlFailure(const QString &reason)
{
    return Failure(Text::tr("JPEG XL error") + u": "_qs + reason);
}

} // namespace

Decoded heif(QIODevice &file, const PreviewFit::DecodeTarget &target, const SizeCheck &check)
{
    return module(u"olvo-heif"_qs, heifFailure).heif(file, target, check);
}

std::optional<Decoded> heifThumbnail(QIODevice &file)
{
    return module(u"olvo-heif"_qs, heifFailure).heifThumbnail(file);
}

Decoded jpegXl(QByteArrayView content, const PreviewFit::DecodeTarget &target, const SizeCheck &check)
{
    return module(u"olvo-jpegxl"_qs, jpegXlFailure).jpegXl(content, target, check);
}

Decoded cameraRaw(QIODevice &file, const PreviewFit::DecodeTarget &target, const SizeCheck &check)
{
    return module(u"olvo-raw"_qs, rawFailure).cameraRaw(file, target, check);
}

std::optional<QImage> webp(QByteArrayView content, QSize scaledTo)
{
    try {
        return module(u"olvo-webp"_qs, [](const QString &reason) { return Failure(reason); })
            .webp(content, scaledTo);
    } catch (const Failure &) {
        return std::nullopt; // Qt's plugin reads WebP too
    }
}

} // namespace Decoders
