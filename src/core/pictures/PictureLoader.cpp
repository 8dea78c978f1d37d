#include "PictureLoader.h"

#include "CancellableReader.h"
#include "DateTaken.h"
#include "DecodePaths.h"
#include "Failure.h"
#include "FileNames.h"
#include "FileReader.h"
#include "MemoryBudget.h"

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

PictureFile::PictureFile(const QByteArray &path)
    : m_file(std::make_shared<const FileSystem::ReadOnlyFile>(path))
{
    // The file is opened before its extension is looked at, so a vanished file is reported as such.
    if (!m_file->isOpen())
        throw Failure(Text::tr("Unable to open file \"%1\"").arg(FileNames::forDisplay(path)));
    m_format = formatForExtension(FileNames::pictureExtensionOf(path));
    if (!m_format)
        throw Failure(Text::tr("Unknown picture extension"));
}

Picture PictureFile::decode(const PreviewFit::DecodeTarget &target, const std::atomic<bool> *cancelled) const
{
    if (identity().size == 0) {
        // A phone leaves an empty video when a recording is cut off: unlike an empty picture, said in a box.
        if (m_format->engine == Engine::Video)
            throw Failure(Text::tr("This video file is empty."));
        return { {}, {}, identity() };
    }
    FileReader device(*m_file);
    if (!signatureMatches(m_format->signature, device.peek(16)))
        throw Failure(Text::tr("Wrong image format"));
    MemoryBudget(*m_format, identity().size).checkNotMostlyHoles(m_file->allocatedBytes());
    const OpenedPicture file { device, *m_format, identity() };
    if (m_format->engine != Engine::Qt)
        return decodeWithLibrary(file, target, cancelled);
    Picture picture = decodeWithQt(file, target, cancelled);
    // The date is in the headers read for the orientation; a reader of its own goes back to them.
    FileReader headers(*m_file);
    picture.taken = DateTaken::inFile(headers, *m_format);
    return picture;
}

DecodedRegion PictureFile::decodeRegion(const PreviewZoom::Region &region,
                                        const std::atomic<bool> *cancelled) const
{
    if (!readsRegions()) {
        // Their decoders read the whole picture whatever part is wanted: decoded once at its own size, it
        // serves every view of the photo.
        const Picture whole = decode({}, cancelled);
        DecodedRegion decoded;
        decoded.part = QRect(QPoint(0, 0), whole.size);
        decoded.picture = whole;
        decoded.sharpest = true;
        return decoded;
    }
    FileReader device(*m_file);
    if (!signatureMatches(m_format->signature, device.peek(16)))
        throw Failure(Text::tr("Wrong image format"));
    // A second region of the photo does not read its file again: with the first region asked for as soon as
    // the photo is on screen, reading its file took a twentieth of the time to the region.
    const auto content = [this](CancellableReader &reader) {
        {
            const std::lock_guard lock(m_content->mutex);
            if (!m_content->bytes.isNull())
                return m_content->bytes;
        }
        // Read without the lock: letting go of the bytes never waits for a slow disk.
        QByteArray bytes = reader.readAll();
        reader.throwIfCalledOff();
        if (bytes.size() == identity().size) {
            const std::lock_guard lock(m_content->mutex);
            m_content->bytes = bytes;
        }
        return bytes;
    };
    return decodeRegionWithQt({ device, *m_format, identity() }, region, cancelled, content);
}

void PictureFile::letGoOfContent() const
{
    const std::lock_guard lock(m_content->mutex);
    m_content->bytes = QByteArray();
}

bool PictureFile::readsRegions() const
{
    return m_format->engine == Engine::Qt && m_format->signature == Signature::None;
}

std::optional<Picture> PictureFile::embeddedPreview() const
{
    if (identity().size == 0)
        return std::nullopt;
    FileReader device(*m_file);
    if (!signatureMatches(m_format->signature, device.peek(16)))
        return std::nullopt;
    return embeddedPreviewOf({ device, *m_format, identity() });
}

std::optional<Picture> embeddedPreview(const QByteArray &path)
{
    try {
        return PictureFile(path).embeddedPreview();
    } catch (const Failure &) {
        // No preview to paint: the decode of the photo itself says why the file cannot be read.
        return std::nullopt;
    }
}

Picture load(const QByteArray &path, const PreviewFit::DecodeTarget &target)
{
    return PictureFile(path).decode(target);
}

} // namespace PictureLoader
