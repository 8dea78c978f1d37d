#pragma once

#include "Picture.h"
#include "PictureFormats.h"
#include "PreviewFit.h"
#include "Region.h"

#include <QByteArray>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

// The picture loader's entry: opens a picture file, checks it and hands it to the road that decodes its
// format (DecodePaths.h). Runs on any thread: it touches no widget and keeps no state between calls.
namespace PictureLoader {

/// A picture file opened for reading, of a format known by its extension. Copies share the opened file,
/// each reading it with a position of its own: they may be used on different threads at once.
class PictureFile
{
public:
    /// Opens the file, then looks at its extension. Throws Failure when it cannot be opened or its
    /// extension is not one the loader knows.
    explicit PictureFile(const QByteArray &path);

    const FileSystem::FileIdentity &identity() const { return m_file->identity(); }

    /// Checks the format's signature and decodes at the size the target needs. Throws Failure with the
    /// text to show the user when the content cannot be shown, or when the flag is raised meanwhile (the
    /// decode is no longer wanted: reading the file stops at once).
    Picture decode(const PreviewFit::DecodeTarget &target = {},
                   const std::atomic<bool> *cancelled = nullptr) const;

    /// The small preview that the file holds of its picture (a JPEG's EXIF thumbnail, a HEIF thumbnail),
    /// upright, as a picture of the photo's own size: to show while the photo itself is decoded. None when
    /// the file holds none, or none fit to show.
    std::optional<Picture> embeddedPreview() const;

    /// Decodes a region of the picture sharp: of a JPEG just that part, scaled as it is read, covering at
    /// least the part asked for; of the other formats the whole picture, at the most the file gives. Throws
    /// Failure as decode() does, and when the picture may not be decoded so within the memory budget.
    DecodedRegion decodeRegion(const PreviewZoom::Region &region,
                               const std::atomic<bool> *cancelled = nullptr) const;
    /// True when decodeRegion() reads the part asked for alone (a JPEG), rather than the whole picture.
    bool readsRegions() const;
    /// Lets go of the file's bytes that decodeRegion() holds for the next region, in this and every copy.
    void letGoOfContent() const;

private:
    // The file's bytes, read whole for a region and held for the next one: every copy of the file shares
    // them.
    struct HeldContent
    {
        std::mutex mutex;
        QByteArray bytes;
    };

    std::shared_ptr<const FileSystem::ReadOnlyFile> m_file;
    const PictureFormats::PictureFormat *m_format = nullptr;
    std::shared_ptr<HeldContent> m_content = std::make_shared<HeldContent>();
};

/// The region cut from one that decodeRegion() read from a JPEG, with the very pixels decodeRegion() would
/// give it: none when that one was not read at the reduction this one asks for, or does not cover it.
std::optional<DecodedRegion> cutRegion(const DecodedRegion &from, const PreviewZoom::Region &region);
/// True when cutRegion() cuts the region from that one.
bool canCutRegion(const DecodedRegion &from, const PreviewZoom::Region &region);
/// The reduction (1, 2, 4 or 8) at which decodeRegion() has libjpeg read the region.
int regionReduction(const PreviewZoom::Region &region);

/// The small preview that the file at the path holds of its picture; see PictureFile::embeddedPreview.
std::optional<Picture> embeddedPreview(const QByteArray &path);

/// Opens and decodes the picture at the path; the format is chosen by the extension alone.
Picture load(const QByteArray &path, const PreviewFit::DecodeTarget &target = {});

} // namespace PictureLoader
