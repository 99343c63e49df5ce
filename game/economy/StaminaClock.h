#pragma once

#include "game/data/PlayerRecords.h"

#include <ctime>
#include <optional>

// The rules of stamina over real time: the world map's countdown to the next point, and the
// credit for the time the player spent away from the map.
namespace stamina {

// The countdown to the next point. Both parts may pass below zero for one step inside the tick;
// 4 minutes 60 seconds is a valid value (five minutes).
struct Countdown {
    int minutes = 5;
    int seconds = 0;
    int totalSeconds() const { return minutes * 60 + seconds; }
};

// How long the player was away, as the stored clock tells.
struct TimeAway {
    enum class Kind {
        Seconds, // credit `seconds`
        Fill,    // long enough to fill stamina whatever it is
        None,    // the clock went back: nothing is credited and the countdown resumes
    };
    Kind kind = Kind::None;
    long long seconds = 0;
};

// From the seven stored fields (no year): a later month, or a later day with a later hour,
// fills; a later day at an hour not later counts the hours across midnight; a later hour or a
// later minute and second on the same day counts the difference; anything else credits nothing.
TimeAway awayFromFields(const _DATETILI& stored, const std::tm& now);
// From the stored moment in seconds since 1970: the plain difference; a negative one credits
// nothing.
TimeAway awayFromMoment(long long leftAt, std::time_t now);

struct Credit {
    int points = 0;      // stamina points earned
    Countdown countdown; // what is left to the next point
};

// Runs the countdown (which had `remainder` seconds left) forward by `elapsed` seconds, with one
// point every `minutesPerPoint` minutes. Points are counted up to `cap` (the stamina the player
// can still take), so no span of time can overflow them.
Credit runCountdown(long long elapsed, int remainder, int minutesPerPoint, int cap);

} // namespace stamina
