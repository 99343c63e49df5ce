// The stamina clock's rules on their own: the time away from the stored fields (no year) or
// from the stored moment, and the countdown run forward over it.

#include "game/economy/StaminaClock.h"

#include <gtest/gtest.h>

using stamina::TimeAway;

namespace {

std::tm at(int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_mon = month;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

// The map was left on 14 March at 10:20:30 with 3 min 30 s to the next point.
const _DATETILI kLeft{30, 20, 10, 14, 2, 3, 30};

} // namespace

TEST(StaminaClock, TimeAwayFromTheSevenStoredFields) {
    struct Case {
        const char* what;
        std::tm now;
        TimeAway::Kind kind;
        long long seconds;
    } cases[] = {
        {"same hour, two minutes later", at(2, 14, 10, 22, 30), TimeAway::Kind::Seconds, 120},
        {"same hour, seconds count too", at(2, 14, 10, 20, 45), TimeAway::Kind::Seconds, 15},
        {"later hour: whole minutes, seconds not compared", at(2, 14, 12, 25, 0), TimeAway::Kind::Seconds,
         (2 * 60 + 5) * 60},
        {"next day at an earlier hour: the hours across midnight", at(2, 15, 9, 20, 0),
         TimeAway::Kind::Seconds, (23 * 60) * 60LL},
        {"next day at a later hour fills", at(2, 15, 11, 0, 0), TimeAway::Kind::Fill, 0},
        {"later month fills", at(3, 1, 0, 0, 0), TimeAway::Kind::Fill, 0},
        {"clock set back in the same hour", at(2, 14, 10, 19, 0), TimeAway::Kind::None, 0},
        {"clock set back a day", at(2, 13, 11, 0, 0), TimeAway::Kind::None, 0},
    };
    for (const Case& c : cases) {
        const TimeAway away = stamina::awayFromFields(kLeft, c.now);
        EXPECT_EQ(away.kind, c.kind) << c.what;
        EXPECT_EQ(away.seconds, c.seconds) << c.what;
    }
}

TEST(StaminaClock, AcrossAYearEndOnlyTheStoredMomentCounts) {
    // Left on 31 December at 23:58, back on 1 January at 00:10.
    const _DATETILI left{0, 58, 23, 31, 11, 4, 0};
    EXPECT_EQ(stamina::awayFromFields(left, at(0, 1, 0, 10, 0)).kind, TimeAway::Kind::None)
        << "month 0 is not later than month 11: the fields alone credit nothing";
    const long long leftAt = 1'798'761'480; // any moment; twelve minutes later:
    const TimeAway away = stamina::awayFromMoment(leftAt, static_cast<std::time_t>(leftAt + 12 * 60));
    EXPECT_EQ(away.kind, TimeAway::Kind::Seconds);
    EXPECT_EQ(away.seconds, 12 * 60);
    EXPECT_EQ(stamina::awayFromMoment(leftAt, static_cast<std::time_t>(leftAt - 1)).kind,
              TimeAway::Kind::None)
        << "a clock set back credits nothing";
}

TEST(StaminaClock, TheCountdownRunsForwardOverTheTimeAway) {
    struct Case {
        long long elapsed;
        int remainder, points, minutes, seconds;
    } cases[] = {
        {120, 210, 0, 1, 30},       // 3:30 left, two minutes away
        {220, 210, 1, 4, 50},       // ten seconds past the point
        {210, 210, 1, 5, 0},        // exactly on it
        {210 + 600, 210, 3, 5, 0},  // two more whole points
        {210 + 601, 210, 3, 4, 59}, //
        {0, 90, 0, 1, 30},          // back at once
    };
    for (const auto& c : cases) {
        const stamina::Credit credit = stamina::runCountdown(c.elapsed, c.remainder, 5, 50);
        EXPECT_EQ(credit.points, c.points) << c.elapsed;
        EXPECT_EQ(credit.countdown.minutes, c.minutes) << c.elapsed;
        EXPECT_EQ(credit.countdown.seconds, c.seconds) << c.elapsed;
    }
}

TEST(StaminaClock, YearsAwayEarnNoMoreThanTheRoomLeft) {
    const stamina::Credit credit = stamina::runCountdown(400LL * 365 * 24 * 3600, 300, 5, 7);
    EXPECT_EQ(credit.points, 7);
    EXPECT_EQ(stamina::runCountdown(1'000'000, 300, 5, 0).points, 0);
}
