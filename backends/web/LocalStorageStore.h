#pragma once

#include "engine/platform/KeyValueStore.h"

#include <map>
#include <set>
#include <string>

namespace web {

// The browser's settings store: each value is an item of the page's localStorage, named
// "<prefix>/<key>" and holding the number as decimal text. Reads and writes go to the page at
// once; flush() (at the end of every game action) makes the writes since the last one durable
// together, in the page's IndexedDB (store.js), and is false when the page can keep them only
// while it is open (the page then says so). A value that is not such a number (edited by hand, or
// written by another page) is ignored with one log line and the default is used; the next write
// of that key replaces it.
class LocalStorageStore final : public engine::KeyValueStore {
public:
    // `path` is the prefix of the item names; ":memory:" keeps the values in the page only.
    bool open(const std::string& path) override;
    void close() override;
    const std::string& getPath() const override { return path_; }

    int getIntegerForKey(const std::string& key, int defaultValue = 0) override;
    void setIntegerForKey(const std::string& key, int value) override;
    long long getInteger64ForKey(const std::string& key, long long defaultValue = 0) override;
    void setInteger64ForKey(const std::string& key, long long value) override;
    bool getBoolForKey(const std::string& key, bool defaultValue = false) override;
    void setBoolForKey(const std::string& key, bool value) override;
    bool hasKey(const std::string& key) override;
    // Removes the items under this store's prefix (and no other of the page's), also from
    // IndexedDB at the next flush.
    void clear() override;
    bool flush() override;
    std::size_t pendingCount() const override { return 0; }

    // The decimal text of a 64-bit integer, and nothing else; false for anything other.
    static bool parseStored(const std::string& text, long long& value);

private:
    // wide: any 64-bit value; otherwise only what an int holds.
    bool read(const std::string& key, long long& value, bool wide = false);
    void write(const std::string& key, long long value);

    std::string path_ = ":memory:";
    std::map<std::string, long long> memory_; // while no prefix is open
    std::set<std::string> reported_;          // keys whose bad value was logged
};

} // namespace web
