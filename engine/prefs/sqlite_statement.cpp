#include "engine/prefs/internal/sqlite_statement.h"

#include <cstddef>
#include <limits>

namespace eng::prefs_detail {

int Prepare(sqlite3* db, std::string_view sql, Statement& out) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                                    SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  out.reset(raw);
  return rc;
}

bool IsUnreadableCode(int resultCode) {
  const int primary = resultCode & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (text == nullptr) return {};
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

StatementRun::~StatementRun() {
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

StatementRun& StatementRun::BindText(int index, std::string_view text) {
  // A null pointer would bind SQL NULL; an empty view is an empty string.
  const char* data = text.data() != nullptr ? text.data() : "";
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    Keep(SQLITE_TOOBIG);
    return *this;
  }
  Keep(sqlite3_bind_text(statement_, index, data, static_cast<int>(text.size()), SQLITE_STATIC));
  return *this;
}

StatementRun& StatementRun::BindInt(int index, sqlite3_int64 value) {
  Keep(sqlite3_bind_int64(statement_, index, value));
  return *this;
}

StatementRun& StatementRun::BindReal(int index, double value) {
  Keep(sqlite3_bind_double(statement_, index, value));
  return *this;
}

int StatementRun::Step() {
  return bindError_ != SQLITE_OK ? bindError_ : sqlite3_step(statement_);
}

void StatementRun::Keep(int resultCode) {
  if (bindError_ == SQLITE_OK) bindError_ = resultCode;
}

}  // namespace eng::prefs_detail
