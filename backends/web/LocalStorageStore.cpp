/*
 * Keeps integer settings either as decimal text in the page's storage or, while the path is
 * ":memory:", in a map. The typed getters and setters all go through read() and write(), which
 * pick the place by path_, so open() has to come before any value meant for the page. Booleans are
 * stored as 0 or 1.
 */
#include "backends/web/LocalStorageStore.h"

#include "backends/web/WebCalls.h"
#include "engine/base/Log.h"

#include <charconv>
#include <climits>

// The browser program's store is the page's localStorage.
engine::KeyValueStore* engine::KeyValueStore::getInstance() {
    static KeyValueStore* store = new web::LocalStorageStore();
    return store;
}

namespace web {

bool LocalStorageStore::open(const std::string& path) {
    // Values set in memory mode are dropped here, not carried over to the new prefix.
    close();
    path_ = path.empty() ? ":memory:" : path;
    return true;
}

void LocalStorageStore::close() {
    path_ = ":memory:";
    memory_.clear();
    reported_.clear();
}

bool LocalStorageStore::parseStored(const std::string& text, long long& value) {
    const char* first = text.data();
    const char* last = first + text.size();
    if (first == last || (*first != '-' && (*first < '0' || *first > '9')))
        return false; // from_chars would also take nothing else, but be explicit about "+1" and " 1"
    auto [end, ec] = std::from_chars(first, last, value);
    // Requiring the end to be reached refuses "12abc", where parsing stops at the "a"; a lone "-"
    // or a number beyond 64 bits fails through ec.
    return ec == std::errc() && end == last;
}

bool LocalStorageStore::read(const std::string& key, long long& value, bool wide) {
    if (path_ == ":memory:") {
        auto found = memory_.find(key);
        if (found == memory_.end())
            return false;
        value = found->second;
        return true;
    }
    const std::string item = path_ + "/" + key;
    // The longest 64-bit number, -9223372036854775808, takes 20 characters.
    char text[32];
    const int length = cbweb_store_get(item.c_str(), text, sizeof text);
    if (length == -1)
        return false;
    // The length is tested first because a negative one would become a huge string size. A stored
    // 3000000000 parses but exceeds an int, so it is accepted only when wide is set.
    if (length >= 0 && parseStored(std::string(text, static_cast<std::size_t>(length)), value) &&
        (wide || (value >= INT_MIN && value <= INT_MAX)))
        return true;
    if (reported_.insert(key).second)
        engine::log(
            "web: the stored value of '%s' is not a whole number; it is ignored and the default is used",
            item.c_str());
    return false;
}

void LocalStorageStore::write(const std::string& key, long long value) {
    if (path_ == ":memory:") {
        memory_[key] = value;
        return;
    }
    cbweb_store_set((path_ + "/" + key).c_str(), std::to_string(value).c_str());
    // The key now holds a proper number, so a bad value found later is logged anew.
    reported_.erase(key);
}

void LocalStorageStore::clear() {
    reported_.clear();
    // The slash is part of what is matched, which keeps a store named "save" from clearing
    // "save2/level".
    if (path_ == ":memory:")
        memory_.clear();
    else
        cbweb_store_clear((path_ + "/").c_str());
}

bool LocalStorageStore::flush() {
    return path_ == ":memory:" || cbweb_store_flush() != 0;
}

int LocalStorageStore::getIntegerForKey(const std::string& key, int defaultValue) {
    long long v = 0;
    // read() has already refused anything outside int, so the cast loses nothing.
    return read(key, v) ? static_cast<int>(v) : defaultValue;
}

void LocalStorageStore::setIntegerForKey(const std::string& key, int value) {
    write(key, value);
}

long long LocalStorageStore::getInteger64ForKey(const std::string& key, long long defaultValue) {
    long long v = 0;
    return read(key, v, true) ? v : defaultValue;
}

void LocalStorageStore::setInteger64ForKey(const std::string& key, long long value) {
    write(key, value);
}

bool LocalStorageStore::getBoolForKey(const std::string& key, bool defaultValue) {
    long long v = 0;
    return read(key, v) ? v != 0 : defaultValue;
}

void LocalStorageStore::setBoolForKey(const std::string& key, bool value) {
    write(key, value ? 1 : 0);
}

bool LocalStorageStore::hasKey(const std::string& key) {
    long long v = 0;
    // Read wide, so a number too big for an int still counts as present; malformed text counts as
    // absent.
    return read(key, v, true);
}

} // namespace web
