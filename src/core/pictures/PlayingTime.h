#pragma once

#include <QString>

#include <chrono>

namespace PlayingTime {

/// How long a video plays, as players write it: "0:07", "12:34", "1:02:03", to the nearest second (a
/// video shorter than half a second says "0:01").
QString forDisplay(std::chrono::milliseconds duration);

} // namespace PlayingTime
