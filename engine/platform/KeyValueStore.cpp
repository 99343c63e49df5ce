#include "engine/platform/KeyValueStore.h"

#include "engine/base/Log.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sqlite3.h>

namespace engine {
namespace {

// A prepared statement that finalises itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }
    explicit operator bool() const { return stmt_ != nullptr; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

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

} // namespace

KeyValueStore* KeyValueStore::getInstance() {
    static KeyValueStore* store = [] {
        auto* s = new KeyValueStore();
        s->openMemory();
        return s;
    }();
    return store;
}

KeyValueStore::~KeyValueStore() {
    close();
}

std::string KeyValueStore::defaultSavePath() {
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".local" / "share";
    else
        base = ".";
    return (base / "cagebreak" / "save.sqlite").string();
}

bool KeyValueStore::exec(const char* sql, std::string* error) {
    char* message = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK && error)
        *error = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

bool KeyValueStore::openUsable(const std::string& path, std::string& error) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        error = db_ ? sqlite3_errmsg(db_) : "cannot open";
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    // Reading the schema and checking the pages is what finds a damaged or foreign file.
    std::string check;
    bool ok =
        exec("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)",
             &error);
    if (ok) {
        Statement stmt(db_, "PRAGMA quick_check");
        ok = stmt && sqlite3_step(stmt.get()) == SQLITE_ROW;
        if (ok) {
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
            check = text ? text : "";
            ok = check == "ok";
            if (!ok)
                error = check;
        } else {
            error = sqlite3_errmsg(db_);
        }
    }
    if (!ok) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
    return ok;
}

bool KeyValueStore::open(const std::string& path) {
    close();
    if (path == ":memory:") {
        openMemory();
        return true;
    }
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent, ec);
    std::string error;
    if (openUsable(path, error)) {
        path_ = path;
        return true;
    }
    if (std::filesystem::exists(path, ec)) {
        std::string aside = asideName(path);
        std::filesystem::rename(path, aside, ec);
        if (!ec) {
            engine::log(
                "KeyValueStore: save file '%s' is unusable (%s); moved aside to '%s', starting from defaults",
                path.c_str(), error.c_str(), aside.c_str());
            std::string retryError;
            if (openUsable(path, retryError)) {
                path_ = path;
                return true;
            }
            error = retryError;
        } else {
            engine::log("KeyValueStore: save file '%s' is unusable (%s) and cannot be moved aside (%s)",
                        path.c_str(), error.c_str(), ec.message().c_str());
        }
    }
    engine::log("KeyValueStore: cannot use save file '%s' (%s); progress is kept in memory only",
                path.c_str(), error.c_str());
    openMemory();
    return false;
}

void KeyValueStore::openMemory() {
    sqlite3_open(":memory:", &db_);
    exec("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)");
    path_ = ":memory:";
}

void KeyValueStore::close() {
    if (!db_)
        return;
    flush();
    sqlite3_close(db_);
    db_ = nullptr;
    path_.clear();
}

void KeyValueStore::begin() {
    if (!inTransaction_ && exec("BEGIN"))
        inTransaction_ = true;
}

void KeyValueStore::flush() {
    if (db_ && inTransaction_) {
        std::string error;
        if (!exec("COMMIT", &error))
            engine::log("KeyValueStore: cannot write '%s': %s", path_.c_str(), error.c_str());
        inTransaction_ = false;
    }
}

bool KeyValueStore::readInt(const std::string& key, long long& value) {
    if (!db_)
        return false;
    Statement stmt(db_, "SELECT value FROM settings WHERE key = ?1");
    if (!stmt)
        return false;
    sqlite3_bind_text(stmt.get(), 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(stmt.get()) != SQLITE_ROW)
        return false;
    value = sqlite3_column_int64(stmt.get(), 0);
    return true;
}

void KeyValueStore::writeInt(const std::string& key, long long value) {
    if (!db_)
        return;
    begin();
    Statement stmt(db_, "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                        "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    if (!stmt)
        return;
    sqlite3_bind_text(stmt.get(), 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(stmt.get(), 2, value);
    if (sqlite3_step(stmt.get()) != SQLITE_DONE)
        engine::log("KeyValueStore: cannot store '%s': %s", key.c_str(), sqlite3_errmsg(db_));
}

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) {
    long long v = 0;
    return readInt(key, v) ? static_cast<int>(v) : defaultValue;
}

void KeyValueStore::setIntegerForKey(const std::string& key, int value) {
    writeInt(key, value);
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) {
    long long v = 0;
    return readInt(key, v) ? v != 0 : defaultValue;
}

void KeyValueStore::setBoolForKey(const std::string& key, bool value) {
    writeInt(key, value ? 1 : 0);
}

bool KeyValueStore::hasKey(const std::string& key) {
    long long v = 0;
    return readInt(key, v);
}

} // namespace engine
