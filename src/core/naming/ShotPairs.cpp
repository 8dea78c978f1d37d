#include "ShotPairs.h"

#include "FileNames.h"
#include "PictureFormats.h"

#include <QSet>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

enum class Kind { Other, Raw, JpegOrHeif };

// The longest extension looked at, and an extension's length and letters in lower case packed into a
// number, so that every path coming in is compared with each known extension at once.
constexpr qsizetype LongestExtension = 7;

std::optional<quint64> keyOf(QByteArrayView extension)
{
    if (extension.isEmpty() || extension.size() > LongestExtension)
        return std::nullopt;
    quint64 key = quint64(extension.size()) << 56;
    for (qsizetype at = 0; at < extension.size(); ++at) {
        const char c = extension.at(at);
        key |= quint64(uchar(c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c)) << (8 * at);
    }
    return key;
}

struct KnownExtension
{
    QByteArray extension; // lower case, without the dot
    Kind kind;
    quint64 key;
};

// The RAW, JPEG and HEIF extensions, read once from the table of formats.
const std::vector<KnownExtension> &knownExtensions()
{
    static const std::vector<KnownExtension> known = [] {
        std::vector<KnownExtension> extensions;
        for (const QByteArray &extension : PictureFormats::pictureExtensions()) {
            const PictureFormats::PictureFormat *format = PictureFormats::formatForExtension(extension);
            if (format->engine == PictureFormats::Engine::CameraRaw)
                extensions.push_back({ extension, Kind::Raw, keyOf(extension).value_or(0) });
            else if (format->engine == PictureFormats::Engine::Heif
                     || (format->qtFormat && std::strcmp(format->qtFormat, "jpeg") == 0))
                extensions.push_back({ extension, Kind::JpegOrHeif, keyOf(extension).value_or(0) });
        }
        return extensions;
    }();
    return known;
}

// The characters after the last "." that stands after the last "/" or "\", as FileNames has it, without a
// copy: every path coming in is looked at.
QByteArrayView extensionOf(QByteArrayView path)
{
    for (qsizetype at = path.size() - 1; at >= 0; --at) {
        const char c = path.at(at);
        if (c == '.')
            return path.sliced(at + 1);
        if (c == '/' || c == '\\')
            break;
    }
    return {};
}

// The known extension the path ends with, in any letter case; none for one of another kind. Every path
// coming in is looked at: no copy, and one compare of numbers for each known extension.
const KnownExtension *knownExtensionOf(QByteArrayView path)
{
    const std::optional<quint64> key = keyOf(extensionOf(path));
    if (!key)
        return nullptr;
    for (const KnownExtension &known : knownExtensions()) {
        if (known.key == *key)
            return &known;
    }
    return nullptr;
}

// The shot a path is of: the path without its extension, the name's ASCII letters in lower case, as a
// photo's companions are found beside it.
QByteArray shotOf(QByteArrayView path)
{
    const QByteArrayView extension = extensionOf(path);
    QByteArray shot
        = path.first(extension.isNull() ? path.size() : path.size() - extension.size() - 1).toByteArray();
    const qsizetype nameStart = std::max(shot.lastIndexOf('/'), shot.lastIndexOf('\\')) + 1;
    for (qsizetype at = nameStart; at < shot.size(); ++at) {
        if (shot.at(at) >= 'A' && shot.at(at) <= 'Z')
            shot[at] = char(shot.at(at) - 'A' + 'a');
    }
    return shot;
}

Kind kindOf(QByteArrayView path)
{
    const KnownExtension *known = knownExtensionOf(path);
    return known ? known->kind : Kind::Other;
}

} // namespace

ShotPairs::Fold ShotPairs::fold(const QList<FolderScan::TakenPath> &batch, const Listed &list,
                                int rowOnScreen)
{
    QList<const KnownExtension *> knowns;
    QList<Kind> kinds;
    knowns.reserve(batch.size());
    kinds.reserve(batch.size());
    for (const FolderScan::TakenPath &taken : batch) {
        knowns.append(knownExtensionOf(taken.path));
        kinds.append(knowns.last() ? knowns.last()->kind : Kind::Other);
    }
    // The shots of the batch's JPEGs and HEIFs, worked out only when a RAW may meet one of them.
    QSet<QByteArray> picturesInBatch;
    if (kinds.contains(Kind::Raw)) {
        for (qsizetype index = 0; index < batch.size(); ++index) {
            if (kinds.at(index) == Kind::JpegOrHeif && batch.at(index).namesAFile())
                picturesInBatch.insert(shotOf(batch.at(index).path));
        }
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
            const std::optional<int> raw = listedRawOf(taken.path, list);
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
    for (qsizetype index = 0; index < batch.size(); ++index) {
        if (const KnownExtension *known = knowns.at(index))
            remember(batch.at(index).path, known->extension, known->kind == Kind::Raw);
    }
    return fold;
}

void ShotPairs::takeInUnfolded(const QList<FolderScan::TakenPath> &batch)
{
    for (const FolderScan::TakenPath &taken : batch) {
        if (const KnownExtension *known = knownExtensionOf(taken.path))
            remember(taken.path, known->extension, known->kind == Kind::Raw);
    }
}

void ShotPairs::takeIn(ShotPairs &&other)
{
    for (const bool raw : { true, false }) {
        QList<QByteArray> &extensions = raw ? m_rawExtensions : m_pictureExtensions;
        for (const QByteArray &extension : raw ? other.m_rawExtensions : other.m_pictureExtensions) {
            if (!extensions.contains(extension))
                extensions.append(extension);
        }
    }
    if (m_rawShots.isEmpty())
        m_rawShots = std::move(other.m_rawShots);
    else
        m_rawShots.unite(other.m_rawShots);
}

void ShotPairs::remember(const QByteArray &path, const QByteArray &extension, bool raw)
{
    QList<QByteArray> &extensions = raw ? m_rawExtensions : m_pictureExtensions;
    if (!extensions.contains(extension))
        extensions.append(extension);
    if (raw)
        m_rawShots.insert(shotOf(path));
}

std::optional<int> ShotPairs::rowOfPartner(const QByteArray &path, const Listed &list) const
{
    switch (kindOf(path)) {
    case Kind::Raw:
        return listedPartner(path, m_pictureExtensions, list);
    case Kind::JpegOrHeif:
        return listedRawOf(path, list);
    case Kind::Other:
        break;
    }
    return std::nullopt;
}

std::optional<int> ShotPairs::listedRawOf(const QByteArray &picture, const Listed &list) const
{
    // Most JPEGs have no RAW: the list is asked only for a shot that a RAW has come in for.
    if (m_rawShots.isEmpty() || !m_rawShots.contains(shotOf(picture)))
        return std::nullopt;
    return listedPartner(picture, m_rawExtensions, list);
}

std::optional<int> ShotPairs::listedPartner(const QByteArray &path, const QList<QByteArray> &extensions,
                                            const Listed &list) const
{
    if (extensions.isEmpty())
        return std::nullopt;
    // The list is asked for the partner under each extension it may hold, in whatever letter case; a row
    // found must be of the same shot as a companion is, not only equal under the locale's rules.
    const QByteArray shot = shotOf(path);
    const QByteArray stem = path.first(path.size() - extensionOf(path).size());
    for (const QByteArray &extension : extensions) {
        for (const int row : list.rowsHolding(stem + extension)) {
            const QByteArray listed = list.at(row);
            if (shotOf(listed) == shot && extensionOf(listed).compare(extension, Qt::CaseInsensitive) == 0)
                return row;
        }
    }
    return std::nullopt;
}
