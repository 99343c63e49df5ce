#pragma once

// The range each stored number may hold. A save edited by hand or damaged can hold anything an
// int holds; the game reads such a value as the nearer limit of its range (one log line), so no
// sum, product or counter built on a stored value can overflow.
struct StoredRange {
    long long low, high;
};

namespace stored {

constexpr StoredRange kCount{0, 1'000'000'000}; // coins, stars and every item
constexpr StoredRange kStamina{0, 9'999};       // stamina and its cap (the cap at least 1)
constexpr StoredRange kStaminaCap{1, 9'999};
constexpr StoredRange kLevel{0, 998}; // a level index (the level table has at most 999)
constexpr StoredRange kRole{0, 999};  // a role id, and a role's state below
constexpr StoredRange kRoleState{0, 2};
constexpr StoredRange kBestStars{0, 3};
constexpr StoredRange kRankStars{-1, 3}; // -1: an empty slot
constexpr StoredRange kRankSeconds{-1, 1'000'000'000};
constexpr StoredRange kShares{0, 1'000'000};
constexpr StoredRange kCounter{0, 999};             // the tip counter and the course position
constexpr long long kLatestMoment = 32'503'680'000; // the stamina clock's moment: before the year 3000

} // namespace stored

// value + n, never past the int's own limits (the range is applied when it is read again).
int addSaturated(int value, long long n);
