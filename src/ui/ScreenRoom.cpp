#include "ScreenRoom.h"

#include <QWidget>

#include <algorithm>

namespace ScreenRoom {

void sizeAndCentre(QWidget &window, QSize size)
{
    const QScreen *display = window.screen();
    size = forWindow(display, size);
    window.setMinimumSize(size);
    window.resize(size);
    if (!display)
        return;
    // Never larger than the screens together: a window of 30000 x 30000 pixels would take gigabytes for its
    // drawing alone.
    window.setMaximumSize(display->virtualSize().expandedTo(size));
    const QRect available = display->availableGeometry();
    const int frameHeight = window.height() + TitleBarAllowance;
    window.move(available.center().x() - window.width() / 2,
                std::max(available.top(), available.center().y() - frameHeight / 2));
}

} // namespace ScreenRoom
