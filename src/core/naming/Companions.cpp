#include "Companions.h"

#include "FileNames.h"
#include "PictureFormats.h"
#include "platform/FileSystem.h"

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
    // A video beside a picture is its live photo; a video listed alone is renamed as any file.
    const bool picture = PictureFormats::hasPictureExtension(photo);
    QList<QByteArray> companions;
    for (const QByteArray &entry : FileSystem::filesInFolder(folder.isEmpty() ? QByteArray(".") : folder)) {
        if (entry == name || !sameLetters(entry.left(base.size()), base))
            continue;
        const QByteArray rest = entry.mid(base.size());
        const bool sidecar = sameLetters(rest, ".xmp") || isExtensionSidecar(rest, extension)
            || (picture
                && std::any_of(std::begin(PictureCompanions), std::end(PictureCompanions),
                               [&](QByteArrayView known) { return sameLetters(rest, known); }));
        // Another picture of the same shot: the same name with another picture extension.
        const bool otherPicture = rest.lastIndexOf('.') == 0 && !sameLetters(rest, extension)
            && PictureFormats::hasPictureExtension(entry);
        if (sidecar || otherPicture)
            companions.append(folder + entry);
    }
    std::sort(companions.begin(), companions.end());
    return companions;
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
