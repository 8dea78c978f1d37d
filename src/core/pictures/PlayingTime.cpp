/*
 * Writes a duration as a player's clock, padding minutes to two digits only when hours lead.
 */
#include "PlayingTime.h"

namespace PlayingTime {

QString forDisplay(std::chrono::milliseconds duration)
{
    const qint64 milliseconds = std::max<qint64>(duration.count(), 0);
    qint64 seconds = (milliseconds + 500) / 1000;
    if (seconds == 0 && milliseconds > 0)
        seconds = 1;
    const qint64 hours = seconds / 3600;
    // For example, 3 723 400 ms rounds to 3723 s, which is 1 hour, 2 minutes and 3 seconds, giving
    // "1:02:03".
    const QString minutesAndSeconds = u"%1:%2"_qs.arg(seconds / 60 % 60, hours > 0 ? 2 : 1, 10, QChar(u'0'))
                                          .arg(seconds % 60, 2, 10, QChar(u'0'));
    return hours > 0 ? u"%1:%2"_qs.arg(hours).arg(minutesAndSeconds) : minutesAndSeconds;
}

} // namespace PlayingTime
