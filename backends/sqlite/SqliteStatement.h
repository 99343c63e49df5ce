#pragma once

#include <sqlite3.h>
#include <string>

namespace engine {

// A prepared SQLite statement that finalises itself; false when it could not be prepared.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~SqliteStatement() { sqlite3_finalize(stmt_); }
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }
    explicit operator bool() const { return stmt_ != nullptr; }
    // Steps to the next row; false at the end or on an error.
    bool row() { return stmt_ && sqlite3_step(stmt_) == SQLITE_ROW; }
    std::string text(int column) const {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return t ? t : "";
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

} // namespace engine
