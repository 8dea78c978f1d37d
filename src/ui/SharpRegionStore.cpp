/*
 * Keeps the sharp decoded region the view paints, the question asked for the view and not yet
 * answered, and one region decoded ahead for the next likely step in. toAskFor decides what to ask
 * next and swaps in the ahead region when it already serves the new view; take accepts an answer
 * only if it matches the question standing and otherwise may keep it as the ahead region.
 * keepWhole pins the full-size picture so it serves every view until drop is told of another
 * picture. imageFor hands out halvings of the held pixels, made on first use.
 */
#include "SharpRegionStore.h"

#include <algorithm>
#include <utility>

namespace {

// The part a region covers and the scale its pixels have.
PreviewZoom::Region heldBy(const PictureLoader::DecodedRegion &region)
{
    // The scale is the smaller of the two pixel-per-unit ratios: a 1000 x 500 part decoded into
    // 500 x 300 pixels gives min(0.5, 0.6) = 0.5. A null image or empty part gives an empty
    // Region, taken as nothing held.
    const QImage &image = region.picture.image;
    if (image.isNull() || region.part.isEmpty())
        return {};
    return { region.part,
             std::min(double(image.width()) / region.part.width(),
                      double(image.height()) / region.part.height()) };
}

} // namespace

std::optional<PreviewZoom::Region> SharpRegionStore::toAskFor(const PreviewZoom::Region &wanted,
                                                              const PreviewZoom::Region &decoded,
                                                              const QRectF &visible)
{
    // The region decoded ahead, come for the step the user took, is shown in place of the one held.
    if (!wanted.isEmpty() && !PreviewZoom::serves(m_held, wanted, visible)
        && PreviewZoom::serves(heldBy(m_ahead), wanted, visible)) {
        // The old region's halves no longer match its pixels, and the ahead region is never the
        // whole picture, so both are reset.
        m_region = std::exchange(m_ahead, {});
        m_aheadAsked = {};
        m_halves.clear();
        m_whole = false;
        m_held = heldBy(m_region);
    }
    // When the view is already served, a standing question is called off once with an empty
    // region; later calls return nothing, as m_wanted is then empty.
    if (wanted.isEmpty() || PreviewZoom::serves(decoded, wanted, visible)
        || PreviewZoom::serves(m_held, wanted, visible)) {
        if (m_wanted.isEmpty())
            return std::nullopt;
        m_wanted = {};
        return PreviewZoom::Region {};
    }
    // A question still in flight that will serve this view too is not asked again.
    if (PreviewZoom::serves(m_wanted, wanted, visible))
        return std::nullopt;
    m_wanted = wanted;
    return wanted;
}

bool SharpRegionStore::take(const PreviewZoom::Region &asked, const PictureLoader::DecodedRegion &region)
{
    const PreviewZoom::Region held = heldBy(region);
    if (held.isEmpty() || asked.isEmpty())
        return false;
    // An answer to an older question is dropped; only the ahead answer is kept, and not while the
    // whole picture is held, which serves every view anyway.
    if (asked != m_wanted) {
        if (asked == m_aheadAsked && !m_whole)
            m_ahead = region;
        return false;
    }
    m_wanted = {};
    // The view's question and the ahead question were the same, so this answer closes both.
    if (asked == m_aheadAsked)
        m_aheadAsked = {};
    m_region = region;
    m_halves.clear();
    m_whole = false;
    m_held = held;
    return true;
}

std::optional<PreviewZoom::Region> SharpRegionStore::toAskAhead(const PreviewZoom::Region &wanted,
                                                                const QRectF &visible)
{
    if (m_whole || wanted.isEmpty() || wanted == m_aheadAsked || PreviewZoom::serves(m_held, wanted, visible))
        return std::nullopt;
    m_ahead = {};
    m_aheadAsked = wanted;
    return wanted;
}

bool SharpRegionStore::keepWhole(const PictureLoader::DecodedRegion &whole, const QList<QImage> &halves)
{
    m_region = whole;
    m_region.sharpest = true;
    m_halves = halves;
    // Scale 1: the whole picture's pixels are at its own size.
    m_held = { whole.part, 1 };
    m_whole = true;
    m_ahead = {};
    const bool asked = !m_wanted.isEmpty() || !std::exchange(m_aheadAsked, {}).isEmpty();
    m_wanted = {};
    return asked;
}

bool SharpRegionStore::drop(bool anotherPicture)
{
    // With the same picture still shown, the whole picture is kept.
    if (anotherPicture || !m_whole) {
        m_region = {};
        m_halves.clear();
        m_held = {};
        m_whole = false;
    }
    m_ahead = {};
    const bool asked = !m_wanted.isEmpty() || !std::exchange(m_aheadAsked, {}).isEmpty();
    m_wanted = {};
    return asked;
}

const QImage &SharpRegionStore::imageFor(double reduction)
{
    // Each half is made from the one before, the first time it is needed.
    qsizetype level = 0;
    // Each pass halves the reduction and goes one half deeper: a reduction of 7 goes to 3.5 and
    // then 1.75, and the second halving is returned, drawn reduced 1.75 times.
    for (; reduction > 2; reduction /= 2, ++level) {
        if (level == m_halves.size()) {
            const QImage &larger = level == 0 ? m_region.picture.image : m_halves.at(level - 1);
            // Halving stops at an image less than 2 pixels wide or high, and the smallest made is
            // returned.
            if (larger.width() < 2 || larger.height() < 2)
                break;
            m_halves.append(
                larger.scaled(larger.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
    }
    return level == 0 ? m_region.picture.image : m_halves.at(level - 1);
}
