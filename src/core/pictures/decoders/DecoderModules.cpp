// The decoders of Decoders.h, each in a module of its own that is opened the first time a picture needs
// it: a start-up maps none of the format libraries, and a session only those of the formats it meets.
#include "ModuleCache.h"

#include "Failure.h"
#include "platform/FileSystem.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

namespace Decoders {

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(PictureLoader)
};

} // namespace

QString moduleFolder()
{
    // One folder up from the program, in lib/<multiarch>/olvo-photo-renamer/, both installed and in a build
    // tree, where the program, the tests and the benchmarks are one folder down.
    return QFile::decodeName(FileSystem::programFolder()) + u"/../"_qs + QStringLiteral(OLVO_MODULE_SUBFOLDER)
        + u'/';
}

OpenedModule openModule(const QString &path)
{
    QLibrary library(path);
    // Kept for the rest of the run: the next picture of its format needs it again.
    library.setLoadHints(QLibrary::PreventUnloadHint);
    if (!library.load())
        return { nullptr, library.errorString() };
    using Entry = const Module *(*)();
    const auto entry = reinterpret_cast<Entry>(library.resolve(ModuleEntry));
    const Module *module = entry ? entry() : nullptr;
    if (!module || module->interface != ModuleInterface)
        return {
            nullptr,
            Text::tr("%1 was built for another version of the program").arg(QFileInfo(path).fileName())
        };
    return { module, {} };
}

ModuleCache::ModuleCache(Opener opener)
    : m_open(std::move(opener))
{
}

OpenedModule ModuleCache::module(const QString &name)
{
    const std::lock_guard lock(m_guard);
    auto known = m_tried.constFind(name);
    if (known == m_tried.cend())
        known = m_tried.insert(name, m_open(name));
    return *known;
}

namespace {

OpenedModule opened(const QString &name)
{
    static ModuleCache modules([](const QString &name) { return openModule(moduleFolder() + name); });
    return modules.module(name);
}

// The module of the name; the failure is thrown, the reason in its details, when it cannot be opened.
const Module &required(const QString &name, Failure (*failure)(const QString &))
{
    const OpenedModule module = opened(name);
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
