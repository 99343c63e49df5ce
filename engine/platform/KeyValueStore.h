#pragma once

#include <string>

struct sqlite3;

namespace engine {

// The settings store: integers and booleans by key in one SQLite file. Writes gather in an open
// transaction; flush() commits them. A file that SQLite cannot use is moved aside (the new name
// is logged) and the store starts empty, so a damaged save never stops the game.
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
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    void setBoolForKey(const std::string& key, bool value);
    bool hasKey(const std::string& key);
    void flush();

    // $XDG_DATA_HOME/cagebreak/save.sqlite, else ~/.local/share/cagebreak/save.sqlite.
    static std::string defaultSavePath();

    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

private:
    KeyValueStore() = default;
    bool openUsable(const std::string& path, std::string& error);
    bool exec(const char* sql, std::string* error = nullptr);
    void begin();
    bool readInt(const std::string& key, long long& value);
    void writeInt(const std::string& key, long long value);
    void openMemory();

    sqlite3* db_ = nullptr;
    std::string path_;
    bool inTransaction_ = false;
};

} // namespace engine
