#pragma once

#include <QSize>

namespace PreviewFit {

/// The size at which a picture is drawn into an area, anchored at the area's top-left corner. Integer
/// arithmetic, fractions dropped. An empty picture gives an empty size: nothing is drawn.
QSize drawnSize(QSize picture, QSize area, bool stretch, bool proportional);

} // namespace PreviewFit
