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

// True for the sidecar that names the photo's extension too: "IMG_1.CR2.xmp" beside "IMG_1.CR2".
bool isExtensionSidecar(const QByteArray &ending, const QByteArray &extension)
{
    return !extension.isEmpty() && sameLetters(ending, extension + ".xmp");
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
    QList<QByteArray> companions;
    for (const QByteArray &entry : FileSystem::filesInFolder(folder.isEmpty() ? QByteArray(".") : folder)) {
        if (entry == name || !sameLetters(entry.left(base.size()), base))
            continue;
        const QByteArray rest = entry.mid(base.size());
        const bool sidecar = sameLetters(rest, ".xmp") || isExtensionSidecar(rest, extension);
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
