#pragma once

#include <QScreen>
#include <QSize>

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

} // namespace ScreenRoom
