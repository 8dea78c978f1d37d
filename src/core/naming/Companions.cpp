#include "Companions.h"

#include "FileNames.h"
#include "PictureFormats.h"
#include "platform/FileSystem.h"

#include <QSet>

#include <algorithm>

namespace Companions {

namespace {

bool sameLetters(QByteArrayView one, QByteArrayView other)
{
    return one.compare(other, Qt::CaseInsensitive) == 0;
}

// Sidecars that editors write beside the picture's whole name: "IMG_1.CR2.xmp" beside "IMG_1.CR2" (most
// catalogues), ".pp3" (RawTherapee), ".dop" (DxO).
constexpr QByteArrayView ExtensionSidecars[] = { ".xmp", ".pp3", ".dop" };

// What goes along only with a picture: a phone's live-photo video and its edit file.
constexpr QByteArrayView PictureCompanions[] = { ".mov", ".mp4", ".aae" };
constexpr QByteArrayView LivePhotoVideos[] = { ".mov", ".mp4" };

// What goes along only with a video: its subtitles, which cameras and drones write beside it.
constexpr QByteArrayView VideoCompanions[] = { ".srt" };

bool endsWithOneOf(QByteArrayView rest, const auto &endings)
{
    return std::any_of(std::begin(endings), std::end(endings),
                       [&](QByteArrayView known) { return sameLetters(rest, known); });
}

// A still picture, not a video: the pictures of one shot go together.
bool isStillPicture(const QByteArray &name)
{
    return PictureFormats::hasPictureExtension(name) && !PictureFormats::hasVideoExtension(name);
}

// True for a sidecar that names the photo's extension too.
bool isExtensionSidecar(const QByteArray &ending, const QByteArray &extension)
{
    return !extension.isEmpty() && ending.size() == extension.size() + 4
        && sameLetters(ending.left(extension.size()), extension)
        && std::any_of(std::begin(ExtensionSidecars), std::end(ExtensionSidecars),
                       [&](QByteArrayView sidecar) { return sameLetters(ending.right(4), sidecar); });
}

} // namespace

QList<QByteArray> of(const QByteArray &photo)
{
    const QByteArray folder = FileNames::folderOf(photo);
    const QByteArray name = photo.mid(folder.size());
    const QByteArray base = FileNames::baseNameOf(photo);
    const QByteArray extension = FileNames::extensionOf(photo);
    if (base.isEmpty())
        return {};
    // A video beside a picture is its live photo, renamed with it; a video listed alone takes its own.
    const bool picture = isStillPicture(photo);
    const bool video = PictureFormats::hasVideoExtension(photo);
    QList<QByteArray> companions;
    for (const QByteArray &entry : FileSystem::filesInFolder(folder.isEmpty() ? QByteArray(".") : folder)) {
        if (entry == name || !sameLetters(entry.left(base.size()), base))
            continue;
        const QByteArray rest = entry.mid(base.size());
        const bool sidecar = sameLetters(rest, ".xmp") || isExtensionSidecar(rest, extension)
            || (picture && endsWithOneOf(rest, PictureCompanions))
            || (video && endsWithOneOf(rest, VideoCompanions));
        // Another picture of the same shot: the same name with another picture extension.
        const bool otherPicture
            = !video && rest.lastIndexOf('.') == 0 && !sameLetters(rest, extension) && isStillPicture(entry);
        if (sidecar || otherPicture)
            companions.append(folder + entry);
    }
    std::sort(companions.begin(), companions.end());
    return companions;
}

QList<QByteArray> withoutLivePhotoVideos(const QList<QByteArray> &names)
{
    QSet<QByteArray> pictureBases;
    for (const QByteArray &name : names) {
        if (isStillPicture(name))
            pictureBases.insert(FileNames::baseNameOf(name).toLower());
    }
    QList<QByteArray> kept;
    kept.reserve(names.size());
    for (const QByteArray &name : names) {
        const QByteArray base = FileNames::baseNameOf(name);
        const bool livePhotoVideo
            = endsWithOneOf(name.mid(base.size()), LivePhotoVideos) && pictureBases.contains(base.toLower());
        if (!livePhotoVideo)
            kept.append(name);
    }
    return kept;
}

QByteArray newEnding(const QByteArray &photo, const QByteArray &companion, const QByteArray &newExtension)
{
    const qsizetype nameStart = FileNames::folderOf(photo).size() + FileNames::baseNameOf(photo).size();
    const QByteArray ending = companion.mid(nameStart);
    if (isExtensionSidecar(ending, FileNames::extensionOf(photo)))
        return newExtension + ending.right(4);
    return ending;
}

} // namespace Companions
