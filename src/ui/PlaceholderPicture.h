#pragma once

#include <QImage>
#include <QSize>

namespace PlaceholderPicture {

/// The quick-start picture's own size.
constexpr QSize Size(1680, 1260);

/// The quick-start picture shown until the first photo: 1680 x 1260, opaque, drawn by our own code at the
/// size asked for (its own unless told), so that it costs no more than the pixels shown.
QImage render(QSize size = Size);

} // namespace PlaceholderPicture
