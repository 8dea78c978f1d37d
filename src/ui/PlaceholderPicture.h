#pragma once

#include <QImage>

namespace PlaceholderPicture {

/// The quick-start picture shown until the first photo: 1680 x 1260, opaque, drawn by our own code.
QImage render();

} // namespace PlaceholderPicture
