#pragma once

#include <map>
#include <string>

struct sqlite3;

namespace engine {

// The settings store: integers and booleans by key in one SQLite file. Writes are kept in memory
// until flush() commits them in one transaction. A file that SQLite cannot use, or that belongs to
// another program, is moved aside (the new name is logged) and the store starts empty, so a damaged
// save never stops the game.
//
// A commit that fails (a locked, read-only or full disk) is rolled back and logged once; the
// writes stay pending, reads still see them, and every later flush tries them again, so nothing a
// later flush can commit is lost. A save file or folder removed while the game runs is written
// anew, with everything the store holds, at the next flush.
class KeyValueStore {
public:
    // The store in use; an in-memory store until open() is called.
    static KeyValueStore* getInstance();

    // Opens (or creates) the file, with its folders. ":memory:" keeps nothing on disk.
    bool open(const std::string& path);
    void close();
    const std::string& getPath() const { return path_; }

    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    void setIntegerForKey(const std::string& key, int value);
    // For values beyond an int, such as a moment in seconds since 1970.
    long long getInteger64ForKey(const std::string& key, long long defaultValue = 0);
    void setInteger64ForKey(const std::string& key, long long value);
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    void setBoolForKey(const std::string& key, bool value);
    bool hasKey(const std::string& key);
    // Commits the pending writes; false (logged once until a commit succeeds again) when they
    // could not be written and are still pending.
    bool flush();
    // Writes that no commit has taken yet.
    std::size_t pendingCount() const { return pending_.size(); }

    // How long a commit waits for another program's lock on the file before it gives up.
    void setBusyTimeout(int milliseconds);

    // $XDG_DATA_HOME/cagebreak/save.sqlite, else ~/.local/share/cagebreak/save.sqlite.
    static std::string defaultSavePath();

    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

private:
    KeyValueStore() = default;
    bool openUsable(const std::string& path, std::string& error);
    bool exec(const char* sql, std::string* error = nullptr);
    // wide: any 64-bit value; otherwise only what an int holds.
    bool readInt(const std::string& key, long long& value, bool wide = false);
    bool commitPending(std::string& error);
    void rescueRemovedFile();
    void rememberFileIdentity();
    void openMemory();

    sqlite3* db_ = nullptr;
    std::string path_;
    std::map<std::string, long long> pending_;
    bool failing_ = false; // the last commit failed and was logged
    int busyTimeoutMs_ = 2000;
    unsigned long long fileDevice_ = 0, fileInode_ = 0;
};

} // namespace engine
