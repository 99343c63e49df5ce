/*
 * Turns the time since the player left the map into stamina points, without storing anything. The
 * two away functions reduce a stored clock to a kind and a number of seconds; runCountdown works
 * on plain seconds.
 */
#include "game/economy/StaminaClock.h"

#include <algorithm>

namespace stamina {

TimeAway awayFromFields(const _DATETILI& s, const std::tm& now) {
    const int mo = now.tm_mon, d = now.tm_mday, h = now.tm_hour, m = now.tm_min, sec = now.tm_sec;
    if (mo > s.month)
        return {TimeAway::Kind::Fill, 0};
    // Left at 22:50 and back the next day at 01:10: (24 - 22 + 1) * 60 + (10 - 50) = 140 minutes,
    // 8400 seconds.
    if (mo == s.month && d > s.day) {
        if (h > s.hour)
            return {TimeAway::Kind::Fill, 0};
        // The seconds of the two clocks are not compared.
        return {TimeAway::Kind::Seconds, ((24LL - s.hour + h) * 60 + (m - s.minute)) * 60};
    }
    if (mo == s.month && d == s.day && h > s.hour)
        return {TimeAway::Kind::Seconds, ((static_cast<long long>(h) - s.hour) * 60 + (m - s.minute)) * 60};
    const long long sameHour = (static_cast<long long>(m) - s.minute) * 60 + (sec - s.second);
    if (mo == s.month && d == s.day && h == s.hour && sameHour >= 0)
        return {TimeAway::Kind::Seconds, sameHour};
    return {TimeAway::Kind::None, 0};
}

TimeAway awayFromMoment(long long leftAt, std::time_t now) {
    const long long elapsed = static_cast<long long>(now) - leftAt;
    if (elapsed < 0)
        return {TimeAway::Kind::None, 0};
    return {TimeAway::Kind::Seconds, elapsed};
}

Credit runCountdown(long long elapsed, int remainder, int minutesPerPoint, int cap) {
    const long long perPoint = std::max(1, minutesPerPoint) * 60LL;
    Credit credit;
    long long left = remainder - elapsed;
    // With 100 seconds left, 300 per point and 700 elapsed, beyond is 600: 3 points, and a full
    // 5:00 to the next. The cap limits the points only; the countdown keeps its phase.
    if (elapsed >= remainder) {
        const long long beyond = elapsed - remainder;
        credit.points = static_cast<int>(std::min<long long>(1 + beyond / perPoint, std::max(0, cap)));
        left = perPoint - beyond % perPoint;
    }
    credit.countdown = {static_cast<int>(left / 60), static_cast<int>(left % 60)};
    return credit;
}

} // namespace stamina
