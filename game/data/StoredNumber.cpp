#include "game/data/StoredNumber.h"

#include "engine/base/Log.h"
#include "engine/platform/KeyValueStore.h"

#include <algorithm>
#include <climits>

int readStored(const std::string& key, int defaultValue, StoredRange range) {
    const int value = engine::KeyValueStore::getInstance()->getIntegerForKey(key, defaultValue);
    if (value >= range.low && value <= range.high)
        return value;
    const int limit = value < range.low ? range.low : range.high;
    engine::log("InfoVector: stored '%s' is %d, outside %d to %d; read as %d", key.c_str(), value, range.low,
                range.high, limit);
    return limit;
}

int readStoredOrDefault(const std::string& key, int defaultValue, StoredRange range) {
    const int value = engine::KeyValueStore::getInstance()->getIntegerForKey(key, defaultValue);
    if (value >= range.low && value <= range.high)
        return value;
    engine::log("InfoVector: stored '%s' is %d, outside %d to %d; read as %d", key.c_str(), value, range.low,
                range.high, defaultValue);
    return defaultValue;
}

int addSaturated(int value, long long n) {
    return static_cast<int>(std::clamp<long long>(value + n, INT_MIN, INT_MAX));
}
