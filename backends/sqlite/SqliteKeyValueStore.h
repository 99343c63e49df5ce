#pragma once

#include "engine/platform/KeyValueStore.h"

#include <map>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The desktop's settings store: integers and booleans by key in one SQLite file. Writes are kept in memory
// until flush() commits them in one transaction. A file that SQLite cannot use, or that belongs to
// another program, is moved aside (the new name is logged) and the store starts empty, so a damaged
// save never stops the game.
//
// A commit that fails (a locked, read-only or full disk) is rolled back and logged once; the
// writes stay pending, reads still see them, and every later flush tries them again, so nothing a
// later flush can commit is lost. A save file or folder removed while the game runs is written
// anew, with everything the store holds, at the next flush.
class SqliteKeyValueStore final : public KeyValueStore {
public:
    SqliteKeyValueStore(); // in memory until open() is called
    ~SqliteKeyValueStore() override;

    // Opens (or creates) the file, with its folders. ":memory:" keeps nothing on disk.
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
    // Forgets the pending writes and reads every key as absent; the next flush deletes the file's
    // rows and commits what was written since, in one transaction (a failed one keeps both for the
    // next flush, as any write).
    void clear() override;
    // Commits the pending writes; false (logged once until a commit succeeds again) when they
    // could not be written and are still pending.
    bool flush() override;
    // Writes that no commit has taken yet (a clear counts as one).
    std::size_t pendingCount() const override { return pending_.size() + (cleared_ ? 1 : 0); }

    // How long a commit waits for another program's lock on the file before it gives up.
    void setBusyTimeout(int milliseconds);

private:
    bool openUsable(const std::string& path, std::string& error);
    bool exec(const char* sql, std::string* error = nullptr);
    // wide: any 64-bit value; otherwise only what an int holds.
    bool readInt(const std::string& key, long long& value, bool wide = false);
    bool commitPending(std::string& error);
    void rescueRemovedFile();
    void rememberFileIdentity();
    void openMemory();
    // Finalises the kept statements; done before the database is closed.
    void forgetStatements();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr; // the read of one key, prepared at the first read
    std::string path_;
    std::map<std::string, long long> pending_;
    bool failing_ = false;      // the last commit failed and was logged
    bool tableMissing_ = false; // the file has no settings table yet: the next commit makes it
    bool cleared_ = false;      // clear() was called: the file's rows are gone at the next commit
    int busyTimeoutMs_ = 2000;
    unsigned long long fileDevice_ = 0, fileInode_ = 0;
};

} // namespace engine
