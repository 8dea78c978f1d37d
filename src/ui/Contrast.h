#pragma once

#include <QColor>

#include <algorithm>
#include <cmath>

namespace Contrast {

/// The contrast ratio of two colours as the web's accessibility guidelines define it: 1 for equal
/// luminance, 21 for black on white; ordinary text needs 4.5, a focus indicator 3.
inline double ratio(QColor a, QColor b)
{
    const auto luminance = [](QColor colour) {
        const auto linear = [](float channel) {
            return channel <= 0.03928f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
            + 0.0722 * linear(colour.blueF());
    };
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

} // namespace Contrast
