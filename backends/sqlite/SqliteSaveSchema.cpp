#include "backends/sqlite/SqliteSaveSchema.h"

#include "backends/sqlite/SqliteStatement.h"

#include <sqlite3.h>
#include <string>

namespace engine {
namespace {

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The settings table must have exactly the key and value columns, the key its primary key.
std::string checkSettingsColumns(sqlite3* db) {
    SqliteStatement columns(db, "PRAGMA table_info(settings)");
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
    if (count != 2 || !key || !value)
        return "its settings table is not (key TEXT PRIMARY KEY, value INTEGER)";
    return "";
}

} // namespace

const char* const kSettingsTableSql =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";

std::string checkSaveSchema(sqlite3* db, bool& hasSettingsTable) {
    hasSettingsTable = false;
    // The full check, not the quick one: only it finds an index that points at the wrong rows,
    // which would send every read and write of a key to another key's row.
    SqliteStatement check(db, "PRAGMA integrity_check");
    if (!check.row())
        return sqlite3_errmsg(db);
    if (std::string verdict = check.text(0); verdict != "ok")
        return verdict;
    SqliteStatement objects(db, "SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%'");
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
    hasSettingsTable = settings;
    if (settings)
        return checkSettingsColumns(db);
    if (others)
        return "it holds another program's tables and no settings";
    return "";
}

} // namespace engine
