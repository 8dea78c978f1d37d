#pragma once

#include <QImage>
#include <QSize>

namespace PlaceholderPicture {

/// The quick-start picture's own size.
constexpr QSize Size(1680, 1260);

/// The quick-start picture shown until the first photo: 1680 x 1260, opaque, drawn by our own code at the
/// size asked for (its own unless told), so that it costs no more than the pixels shown.
QImage render(QSize size = Size);

/// Starts drawing the picture at the size on another thread, for the next render() to take when it asks
/// for that size (it waits for it then): the start draws it while the window is built. Call it after the
/// application and its translations are there, and only where a window will render it.
void renderAhead(QSize size);
/// True while a picture drawn ahead waits to be taken.
bool drawingAhead();

} // namespace PlaceholderPicture
