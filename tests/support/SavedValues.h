#pragma once

#include <map>
#include <sqlite3.h>
#include <string>

// Every key and value committed to a save file. Opened for writing, as the game opens it, so that
// a journal a kill left behind is rolled back first; `readOnly` for a fixture that must stay as it
// is. Empty when the file cannot be read (the test's own assertions then fail on what is missing).
inline std::map<std::string, long long> savedValues(const std::string& path, bool readOnly = false) {
    std::map<std::string, long long> out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE,
                        nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &stmt, nullptr) == SQLITE_OK)
            while (sqlite3_step(stmt) == SQLITE_ROW)
                out[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] =
                    sqlite3_column_int64(stmt, 1);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return out;
}
