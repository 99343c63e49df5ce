#include "backends/sqlite/SqliteKeyValueStore.h"

#include "backends/sqlite/SqliteSaveSchema.h"
#include "backends/sqlite/SqliteStatement.h"
#include "engine/base/Log.h"

#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sqlite3.h>
#include <sys/stat.h>

namespace engine {
namespace {

std::string asideName(const std::string& path) {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::string base = path + ".corrupt-" + stamp;
    std::string candidate = base;
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(candidate, ec); ++n)
        candidate = base + "-" + std::to_string(n);
    return candidate;
}

bool isMemory(const std::string& path) {
    return path.empty() || path == ":memory:";
}

} // namespace

// The desktop program's store is the SQLite one.
KeyValueStore* KeyValueStore::getInstance() {
    static KeyValueStore* store = new SqliteKeyValueStore();
    return store;
}

SqliteKeyValueStore::SqliteKeyValueStore() {
    openMemory();
}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    close();
}

void SqliteKeyValueStore::setBusyTimeout(int milliseconds) {
    busyTimeoutMs_ = milliseconds;
    if (db_)
        sqlite3_busy_timeout(db_, busyTimeoutMs_);
}

bool SqliteKeyValueStore::exec(const char* sql, std::string* error) {
    char* message = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK && error)
        *error = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

bool SqliteKeyValueStore::openUsable(const std::string& path, std::string& error) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        error = db_ ? sqlite3_errmsg(db_) : "cannot open";
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    sqlite3_busy_timeout(db_, busyTimeoutMs_);
    // Reading the schema and checking the pages is what finds a damaged or foreign file.
    bool hasTable = false;
    error = checkSaveSchema(db_, hasTable);
    // A file without the table (a new one, or a read-only one that cannot take it) is an empty
    // save. The table is made by the first commit, in the same transaction as the first values:
    // made here it would cost a first start a commit, and a wait for the disk, of its own.
    tableMissing_ = !hasTable;
    if (!error.empty()) {
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    return true;
}

void SqliteKeyValueStore::rememberFileIdentity() {
    struct stat info {};
    if (::stat(path_.c_str(), &info) == 0) {
        fileDevice_ = static_cast<unsigned long long>(info.st_dev);
        fileInode_ = static_cast<unsigned long long>(info.st_ino);
    }
}

bool SqliteKeyValueStore::open(const std::string& path) {
    close();
    failing_ = false;
    if (isMemory(path)) {
        openMemory();
        return true;
    }
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) { // never moved aside: it is not a save file
        engine::log("KeyValueStore: '%s' is a folder, not a save file; progress is kept in memory only",
                    path.c_str());
        openMemory();
        return false;
    }
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent, ec);
    std::string error;
    bool opened = openUsable(path, error);
    if (!opened && std::filesystem::exists(path, ec)) {
        std::string aside = asideName(path);
        std::filesystem::rename(path, aside, ec);
        if (!ec) {
            engine::log(
                "KeyValueStore: save file '%s' is unusable (%s); moved aside to '%s', starting from defaults",
                path.c_str(), error.c_str(), aside.c_str());
            opened = openUsable(path, error);
        } else {
            engine::log("KeyValueStore: save file '%s' is unusable (%s) and cannot be moved aside (%s)",
                        path.c_str(), error.c_str(), ec.message().c_str());
        }
    }
    if (!opened) {
        engine::log("KeyValueStore: cannot use save file '%s' (%s); progress is kept in memory only",
                    path.c_str(), error.c_str());
        openMemory();
        return false;
    }
    path_ = path;
    rememberFileIdentity();
    if (sqlite3_db_readonly(db_, "main") == 1) {
        engine::log("KeyValueStore: save file '%s' is read-only; progress of this run is kept in memory only",
                    path_.c_str());
        failing_ = true; // said once here, not at every write
    }
    return true;
}

void SqliteKeyValueStore::openMemory() {
    sqlite3_open(":memory:", &db_);
    exec(kSettingsTableSql);
    tableMissing_ = false;
    path_ = ":memory:";
    fileDevice_ = fileInode_ = 0;
}

void SqliteKeyValueStore::forgetStatements() {
    sqlite3_finalize(select_);
    select_ = nullptr;
}

void SqliteKeyValueStore::close() {
    if (!db_)
        return;
    flush();
    forgetStatements();
    sqlite3_close(db_);
    db_ = nullptr;
    path_.clear();
    pending_.clear();
    cleared_ = false;
}

void SqliteKeyValueStore::clear() {
    pending_.clear();
    cleared_ = true;
}

// The file was deleted, or its folder removed, under the running game: SQLite still writes to the
// old, unlinked file, which nobody will ever read. Everything the store holds moves to a new file.
void SqliteKeyValueStore::rescueRemovedFile() {
    if (isMemory(path_))
        return;
    struct stat info {};
    const bool same = ::stat(path_.c_str(), &info) == 0 &&
                      static_cast<unsigned long long>(info.st_dev) == fileDevice_ &&
                      static_cast<unsigned long long>(info.st_ino) == fileInode_;
    if (same)
        return;
    std::map<std::string, long long> all;
    if (!cleared_) {
        SqliteStatement rows(db_, "SELECT key, value FROM settings");
        while (rows.row()) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 0));
            if (key)
                all[key] = sqlite3_column_int64(rows.get(), 1);
        }
    }
    for (const auto& [key, value] : pending_)
        all[key] = value;
    forgetStatements();
    sqlite3_close(db_);
    db_ = nullptr;
    const std::string path = path_;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::string error;
    if (!openUsable(path, error)) {
        engine::log("KeyValueStore: save file '%s' was removed and cannot be made again (%s); progress is "
                    "kept in memory only",
                    path.c_str(), error.c_str());
        openMemory();
        failing_ = true;
    } else {
        engine::log("KeyValueStore: save file '%s' was removed; writing it again", path.c_str());
        path_ = path;
        rememberFileIdentity();
    }
    pending_ = std::move(all);
}

bool SqliteKeyValueStore::commitPending(std::string& error) {
    if (!exec("BEGIN IMMEDIATE", &error))
        return false;
    bool ok = !tableMissing_ || exec(kSettingsTableSql, &error);
    if (ok && cleared_)
        ok = exec("DELETE FROM settings", &error);
    if (ok) {
        SqliteStatement stmt(db_, "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                                  "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
        ok = static_cast<bool>(stmt);
        for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
            sqlite3_bind_text(stmt.get(), 1, it->first.c_str(), static_cast<int>(it->first.size()),
                              SQLITE_TRANSIENT);
            sqlite3_bind_int64(stmt.get(), 2, it->second);
            ok = sqlite3_step(stmt.get()) == SQLITE_DONE;
            sqlite3_reset(stmt.get());
        }
        if (!ok)
            error = sqlite3_errmsg(db_);
    }
    ok = ok && exec("COMMIT", &error);
    if (ok)
        tableMissing_ = cleared_ = false;
    // A failed COMMIT (another program's lock outlasted the wait) leaves the transaction open:
    // end it, or every later write would land in it and never be committed.
    if (!ok && !sqlite3_get_autocommit(db_))
        exec("ROLLBACK");
    return ok;
}

bool SqliteKeyValueStore::flush() {
    if (!db_ || (pending_.empty() && !cleared_))
        return true;
    rescueRemovedFile();
    std::string error;
    if (!commitPending(error)) {
        if (!failing_)
            engine::log("KeyValueStore: cannot write '%s' (%s); the changes are kept and written at the "
                        "next save",
                        path_.c_str(), error.c_str());
        failing_ = true;
        return false;
    }
    if (failing_)
        engine::log("KeyValueStore: '%s' is written again", path_.c_str());
    failing_ = false;
    pending_.clear();
    return true;
}

bool SqliteKeyValueStore::readInt(const std::string& key, long long& value, bool wide) {
    if (auto it = pending_.find(key); it != pending_.end()) {
        value = it->second;
        return true;
    }
    // A file without the table yet (a new save), or one cleared, holds no value: nothing to
    // prepare or look up.
    if (!db_ || tableMissing_ || cleared_)
        return false;
    // Prepared once and kept: the loading screen reads some hundred keys, and preparing the
    // statement each time was half of the whole load.
    if (!select_ && sqlite3_prepare_v2(db_, "SELECT value FROM settings WHERE key = ?1", -1, &select_,
                                       nullptr) != SQLITE_OK) {
        sqlite3_finalize(select_);
        select_ = nullptr;
        return false;
    }
    sqlite3_bind_text(select_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const bool found = sqlite3_step(select_) == SQLITE_ROW;
    const bool isInteger = found && sqlite3_column_type(select_, 0) == SQLITE_INTEGER;
    if (found)
        value = sqlite3_column_int64(select_, 0);
    // Reset at once: a statement left on its row keeps a read transaction open, which would hold
    // back every commit.
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    if (!found)
        return false;
    // The game stores integers only, and wide ones only where it reads them wide: anything else
    // was not written by it, and is not taken as a value.
    if (!isInteger || (!wide && (value < INT_MIN || value > INT_MAX))) {
        engine::log("KeyValueStore: '%s' in '%s' holds no int; the default is used", key.c_str(),
                    path_.c_str());
        return false;
    }
    return true;
}

int SqliteKeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) {
    long long v = 0;
    return readInt(key, v) ? static_cast<int>(v) : defaultValue;
}

void SqliteKeyValueStore::setIntegerForKey(const std::string& key, int value) {
    pending_[key] = value;
}

long long SqliteKeyValueStore::getInteger64ForKey(const std::string& key, long long defaultValue) {
    long long v = 0;
    return readInt(key, v, true) ? v : defaultValue;
}

void SqliteKeyValueStore::setInteger64ForKey(const std::string& key, long long value) {
    pending_[key] = value;
}

bool SqliteKeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) {
    long long v = 0;
    return readInt(key, v) ? v != 0 : defaultValue;
}

void SqliteKeyValueStore::setBoolForKey(const std::string& key, bool value) {
    pending_[key] = value ? 1 : 0;
}

bool SqliteKeyValueStore::hasKey(const std::string& key) {
    long long v = 0;
    return readInt(key, v, true);
}

} // namespace engine
