#pragma once

#include <QScreen>
#include <QSize>

class QWidget;

namespace ScreenRoom {

/// What the desktop's title bar may take above a window: kept free when the screen is smaller than the
/// window.
inline constexpr int TitleBarAllowance = 40;

/// The room a window has on this screen, its title bar left out; the designed size where there is no
/// screen to ask.
inline QSize forWindow(const QScreen *screen, QSize designed)
{
    if (!screen)
        return designed;
    return designed.boundedTo(screen->availableGeometry().size() - QSize(0, TitleBarAllowance));
}

/// Gives the window the size as its least and first size, within the room its screen has (on a small or
/// highly scaled screen the photo gets less room, the boxes and buttons keep theirs), never larger than the
/// screens together, and centres it with its title bar, whose top stays on the screen.
void sizeAndCentre(QWidget &window, QSize size);

} // namespace ScreenRoom
