#pragma once

#include <QByteArray>

class QWidget;

// Bringing a window that is already open to the front on X11, where Qt has no way to hand the window the
// time of the start that asked for it.
namespace X11Activation {

/// Asks the window manager to activate the window, as a task bar does (with no window manager, gives it the
/// keyboard), and ends the desktop's startup notification of the start that asked. False when not on X11.
bool activate(QWidget &window, const QByteArray &startupId);

} // namespace X11Activation
