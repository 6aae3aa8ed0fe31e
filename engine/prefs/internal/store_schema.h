// The one table of a preference store. Other tools read the file with this schema, so it is a
// contract: changing it means migrating players' files.
#pragma once

#ifndef SKYVOLLEY_ENG_PREFS_INTERNALS  // defined for eng_prefs's own sources only
#error "private to eng_prefs: use the public headers of engine/prefs"
#endif

#include <string>
#include <string_view>

namespace eng::prefs_detail {

// Everything after "CREATE TABLE " in the statement that makes the table.
inline constexpr std::string_view kTableDefinition =
    "prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK(type IN ('int','float','string')), "
    "value NOT NULL)";

// The three values of the type column.
inline constexpr std::string_view kIntType = "int";
inline constexpr std::string_view kFloatType = "float";
inline constexpr std::string_view kStringType = "string";

// The statement that makes the table, as SQLite records it in sqlite_master.
std::string CreateTableSql();
// The same, doing nothing when the table exists (another process may have just made it).
std::string CreateTableIfMissingSql();

// `sql` with letters lower-cased and spaces dropped outside quoted text, keeping one space between
// two words, so that spellings of a statement that differ only in case or spacing compare equal.
std::string NormaliseSql(std::string_view sql);

}  // namespace eng::prefs_detail
