/*
 * Decides whether an open SQLite database can serve as the settings store. checkSaveSchema returns
 * an empty string when it can, else the reason: it tests integrity first, then the kinds of
 * objects present, and last the columns of the settings table.
 */
#include "engine/platform/SaveSchema.h"

#include <sqlite3.h>
#include <string>

namespace engine {
namespace {

// A prepared statement that finalises itself.
class Query {
public:
    // A failed prepare leaves stmt_ null: the bool test and row() then give false, and finalising
    // null does nothing.
    Query(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Query() { sqlite3_finalize(stmt_); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;
    sqlite3_stmt* get() const { return stmt_; }
    explicit operator bool() const { return stmt_ != nullptr; }
    bool row() { return stmt_ && sqlite3_step(stmt_) == SQLITE_ROW; }
    std::string text(int column) const {
        // SQL NULL comes back as a null pointer, from which no std::string may be built.
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return t ? t : "";
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The settings table must have exactly the key and value columns, the key its primary key.
std::string checkSettingsColumns(sqlite3* db) {
    // Each row describes one column: field 1 is its name, 2 its declared type, 5 its place in the
    // primary key, counted from 1, or 0 outside it.
    Query columns(db, "PRAGMA table_info(settings)");
    if (!columns)
        return sqlite3_errmsg(db);
    int count = 0;
    bool key = false, value = false;
    while (columns.row()) {
        ++count;
        const std::string name = columns.text(1), type = lower(columns.text(2));
        const int pk = sqlite3_column_int(columns.get(), 5);
        key = key || (name == "key" && type == "text" && pk == 1);
        value = value || (name == "value" && type == "integer" && pk == 0);
    }
    // The count rejects extra columns: key, value and a third give 3 even though both flags are
    // set.
    if (count != 2 || !key || !value)
        return "its settings table is not (key TEXT PRIMARY KEY, value INTEGER)";
    return "";
}

} // namespace

// Leaves an existing settings table as it is, whatever its columns.
const char* const kSettingsTableSql =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";

std::string checkSaveSchema(sqlite3* db) {
    // Gives the single row "ok" for a sound file, else rows naming problems, of which the first is
    // returned.
    Query check(db, "PRAGMA quick_check");
    if (!check.row())
        return sqlite3_errmsg(db);
    if (std::string verdict = check.text(0); verdict != "ok")
        return verdict;
    Query objects(db, "SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%'");
    if (!objects)
        return sqlite3_errmsg(db);
    bool settings = false, others = false;
    while (objects.row()) {
        const std::string type = objects.text(0), name = objects.text(1);
        if (name == "settings" && type != "table")
            return "its settings is a " + type + ", not a table";
        if (type == "trigger") // could change or drop what the game writes
            return "it has a trigger of its own ('" + name + "')";
        settings = settings || name == "settings";
        others = others || (name != "settings" && type == "table");
    }
    if (settings)
        return checkSettingsColumns(db);
    // Reached only without a settings table; a database with no tables at all passes.
    if (others)
        return "it holds another program's tables and no settings";
    return "";
}

} // namespace engine
