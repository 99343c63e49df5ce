#pragma once

#include <string>

struct sqlite3;

namespace engine {

// The one table a save file holds. Creating it is harmless when it is there already.
extern const char* const kSettingsTableSql;

// Checks that an open database is a save file this game can use: its pages and indexes are sound, its
// "settings" table (if any) is a real table keyed by a text key with integer values. A database
// without the table but with tables of its own belongs to something else. Returns "" when the
// file is usable, else what is wrong with it; `hasSettingsTable` tells whether the table is there
// yet (a new file has none until its first commit).
std::string checkSaveSchema(sqlite3* db, bool& hasSettingsTable);

} // namespace engine
