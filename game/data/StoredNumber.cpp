/*
 * Adds in long long, then clamps: INT_MAX plus 1 stays INT_MAX.
 */
#include "game/data/StoredNumber.h"

#include <algorithm>
#include <climits>

int addSaturated(int value, long long n) {
    return static_cast<int>(std::clamp<long long>(value + n, INT_MIN, INT_MAX));
}
