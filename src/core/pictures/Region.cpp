#include "Region.h"

#include <algorithm>
#include <cmath>

namespace PreviewZoom {

namespace {

// Sizes that differ by less than this share of themselves are the same size: a part times a scale that
// should land on a size lands a hair beside it.
constexpr double Tolerance = 1e-6;

} // namespace

QSize Region::decodedSize() const
{
    if (isEmpty())
        return {};
    return { std::max(1, int(std::ceil(part.width() * scale * (1 - Tolerance)))),
             std::max(1, int(std::ceil(part.height() * scale * (1 - Tolerance)))) };
}

} // namespace PreviewZoom
