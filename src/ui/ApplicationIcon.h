#pragma once

#include <QIcon>
#include <QImage>

/// "MAINICON": the application's icon at 16, 32, 48 and 128 pixels.
QIcon applicationIcon();

/// One of the program's own PNG pictures, from its resources. Read as the PNG it is: a picture whose format
/// is told apart by its content makes Qt open every image plugin on the system, at start-up.
QImage resourcePng(const QString &path);
