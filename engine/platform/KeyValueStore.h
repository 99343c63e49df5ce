#pragma once

#include <cstddef>
#include <string>

namespace engine {

// The settings store: integers and booleans by key, kept for the next run. Each program links
// one kind: the desktop build a SQLite file (SqliteKeyValueStore), the browser build the page's
// localStorage. The game sees only this interface.
class KeyValueStore {
public:
    // The program's store; it keeps values in memory only until open() is called.
    static KeyValueStore* getInstance();

    virtual ~KeyValueStore() = default;

    // Opens (or creates) the store at `path`: a file for SQLite, a key prefix in the browser.
    // ":memory:" keeps nothing. False (logged) when only a store in memory could be had.
    virtual bool open(const std::string& path) = 0;
    virtual void close() = 0;
    virtual const std::string& getPath() const = 0;

    virtual int getIntegerForKey(const std::string& key, int defaultValue = 0) = 0;
    virtual void setIntegerForKey(const std::string& key, int value) = 0;
    // For values beyond an int, such as a moment in seconds since 1970.
    virtual long long getInteger64ForKey(const std::string& key, long long defaultValue = 0) = 0;
    virtual void setInteger64ForKey(const std::string& key, long long value) = 0;
    virtual bool getBoolForKey(const std::string& key, bool defaultValue = false) = 0;
    virtual void setBoolForKey(const std::string& key, bool value) = 0;
    virtual bool hasKey(const std::string& key) = 0;
    // Removes every value of this store (the writes not yet flushed too): each key reads as absent
    // at once, and the next flush makes the empty store durable. Nothing outside the store (another
    // program's file or items) is touched.
    virtual void clear() = 0;
    // Makes every write so far durable; false (logged) when some could not be written yet and
    // are still pending.
    virtual bool flush() = 0;
    // Writes that are not durable yet.
    virtual std::size_t pendingCount() const = 0;

    // Where a program keeps a file of the user's data: $XDG_DATA_HOME/<relative>, else
    // ~/.local/share/<relative>. The program names its own folder and file.
    static std::string userDataPath(const std::string& relative);

protected:
    KeyValueStore() = default;
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;
};

} // namespace engine
