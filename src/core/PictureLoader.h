#pragma once

#include "Picture.h"

#include <QByteArray>

// Runs on any thread: it touches no widget and keeps no state between calls.
namespace PictureLoader {

/// Decodes the picture at the path; the format is chosen by the extension alone. Throws Failure with
/// the text to show the user when the file cannot be shown.
Picture load(const QByteArray &path);

/// The largest decoded picture the loader will hold, in bytes.
qint64 memoryBudget();

} // namespace PictureLoader
