#include "ShotPairs.h"

#include "FileNames.h"
#include "PictureFormats.h"

#include <QSet>

#include <cstring>

namespace {

enum class Kind { Other, Raw, JpegOrHeif };

Kind kindOf(const QByteArray &extension)
{
    const PictureFormats::PictureFormat *format = PictureFormats::formatForExtension(extension);
    if (!format)
        return Kind::Other;
    if (format->engine == PictureFormats::Engine::CameraRaw)
        return Kind::Raw;
    if (format->engine == PictureFormats::Engine::Heif
        || (format->qtFormat && std::strcmp(format->qtFormat, "jpeg") == 0))
        return Kind::JpegOrHeif;
    return Kind::Other;
}

Kind kindOfPath(const QByteArray &path)
{
    return kindOf(FileNames::pictureExtensionOf(path));
}

// The shot a path is of: its folder as it is spelled and its name without the extension, ASCII letter case
// ignored, as a photo's companions are found beside it.
QByteArray shotOf(const QByteArray &path)
{
    return FileNames::folderOf(path) + FileNames::baseNameOf(path).toLower();
}

} // namespace

bool ShotPairs::isRaw(const QByteArray &path)
{
    return kindOfPath(path) == Kind::Raw;
}

bool ShotPairs::isJpegOrHeif(const QByteArray &path)
{
    return kindOfPath(path) == Kind::JpegOrHeif;
}

ShotPairs::Fold ShotPairs::fold(const QList<FolderScan::TakenPath> &batch, const Listed &list,
                                int rowOnScreen)
{
    QList<Kind> kinds;
    kinds.reserve(batch.size());
    QSet<QByteArray> picturesInBatch;
    for (const FolderScan::TakenPath &taken : batch) {
        kinds.append(kindOfPath(taken.path));
        if (kinds.last() == Kind::JpegOrHeif && taken.namesAFile())
            picturesInBatch.insert(shotOf(taken.path));
    }
    Fold fold;
    QSet<int> rowsTaken;
    for (qsizetype index = 0; index < batch.size(); ++index) {
        const FolderScan::TakenPath &taken = batch.at(index);
        if (!taken.namesAFile())
            continue;
        if (kinds.at(index) == Kind::Raw) {
            if (picturesInBatch.contains(shotOf(taken.path))
                || listedPartner(taken.path, m_pictureExtensions, list))
                fold.goingAlong.append(index);
        } else if (kinds.at(index) == Kind::JpegOrHeif) {
            const std::optional<int> raw = listedPartner(taken.path, m_rawExtensions, list);
            // A JPEG listed already stays where it is, and a RAW's row is taken once.
            if (!raw || rowsTaken.contains(*raw) || !list.rowsHolding(taken.path).isEmpty())
                continue;
            // The user is looking at the RAW, maybe typing its name: it stays on screen, and its JPEG goes
            // along with it as the JPEG's RAW would.
            if (*raw == rowOnScreen) {
                fold.goingAlong.append(index);
                continue;
            }
            fold.takingRows.append({ *raw, index });
            rowsTaken.insert(*raw);
        }
    }
    takeInUnfolded(batch);
    return fold;
}

void ShotPairs::takeInUnfolded(const QList<FolderScan::TakenPath> &batch)
{
    for (const FolderScan::TakenPath &taken : batch)
        remember(taken.path);
}

void ShotPairs::remember(const QByteArray &path)
{
    const QByteArray extension = FileNames::pictureExtensionOf(path);
    const Kind kind = kindOf(extension);
    QList<QByteArray> &seen = kind == Kind::Raw ? m_rawExtensions : m_pictureExtensions;
    if (kind != Kind::Other && !seen.contains(extension.toLower()))
        seen.append(extension.toLower());
}

std::optional<int> ShotPairs::rowOfPartner(const QByteArray &path, const Listed &list) const
{
    switch (kindOfPath(path)) {
    case Kind::Raw:
        return listedPartner(path, m_pictureExtensions, list);
    case Kind::JpegOrHeif:
        return listedPartner(path, m_rawExtensions, list);
    case Kind::Other:
        break;
    }
    return std::nullopt;
}

std::optional<int> ShotPairs::listedPartner(const QByteArray &path, const QList<QByteArray> &extensions,
                                            const Listed &list) const
{
    // The list is asked for the partner under each extension it may hold, in whatever letter case; a row
    // found must be of the same shot as a companion is, not only equal under the locale's rules.
    const QByteArray shot = shotOf(path);
    const QByteArray stem = FileNames::folderOf(path) + FileNames::baseNameOf(path) + '.';
    for (const QByteArray &extension : extensions) {
        for (const int row : list.rowsHolding(stem + extension)) {
            const QByteArray listed = list.at(row);
            if (shotOf(listed) == shot && FileNames::pictureExtensionOf(listed).toLower() == extension)
                return row;
        }
    }
    return std::nullopt;
}
