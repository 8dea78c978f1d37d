#pragma once

#include <QIcon>

/// "MAINICON": the application's icon at 16, 32, 48 and 128 pixels.
QIcon applicationIcon();
