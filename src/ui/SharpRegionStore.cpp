#include "SharpRegionStore.h"

#include <algorithm>
#include <utility>

std::optional<PreviewZoom::Region> SharpRegionStore::toAskFor(const PreviewZoom::Region &wanted,
                                                              const PreviewZoom::Region &decoded,
                                                              const QRectF &visible)
{
    if (wanted.isEmpty() || PreviewZoom::serves(decoded, wanted, visible)
        || PreviewZoom::serves(m_held, wanted, visible)) {
        if (m_wanted.isEmpty())
            return std::nullopt;
        m_wanted = {};
        return PreviewZoom::Region {};
    }
    if (PreviewZoom::serves(m_wanted, wanted, visible))
        return std::nullopt;
    m_wanted = wanted;
    return wanted;
}

bool SharpRegionStore::take(const PreviewZoom::Region &asked, const PictureLoader::DecodedRegion &region)
{
    const QImage &image = region.picture.image;
    if (asked != m_wanted || image.isNull() || region.part.isEmpty())
        return false;
    m_wanted = {};
    m_region = region;
    m_halves.clear();
    m_whole = false;
    m_held = { region.part,
               std::min(double(image.width()) / region.part.width(),
                        double(image.height()) / region.part.height()) };
    return true;
}

bool SharpRegionStore::keepWhole(const PictureLoader::DecodedRegion &whole, const QList<QImage> &halves)
{
    m_region = whole;
    m_region.sharpest = true;
    m_halves = halves;
    m_held = { whole.part, 1 };
    m_whole = true;
    return !std::exchange(m_wanted, {}).isEmpty();
}

bool SharpRegionStore::drop(bool anotherPicture)
{
    if (anotherPicture || !m_whole) {
        m_region = {};
        m_halves.clear();
        m_held = {};
        m_whole = false;
    }
    return !std::exchange(m_wanted, {}).isEmpty();
}

const QImage &SharpRegionStore::imageFor(double reduction)
{
    // Each half is made from the one before, the first time it is needed.
    qsizetype level = 0;
    for (; reduction > 2; reduction /= 2, ++level) {
        if (level == m_halves.size()) {
            const QImage &larger = level == 0 ? m_region.picture.image : m_halves.at(level - 1);
            if (larger.width() < 2 || larger.height() < 2)
                break;
            m_halves.append(
                larger.scaled(larger.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
    }
    return level == 0 ? m_region.picture.image : m_halves.at(level - 1);
}
