// Owning handles for SQLite connections and statements, and one run of a prepared statement.
#pragma once

#ifndef SKYVOLLEY_ENG_PREFS_INTERNALS  // defined for eng_prefs's own sources only
#error "private to eng_prefs: use the public headers of engine/prefs"
#endif

#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>

namespace eng::prefs_detail {

struct ConnectionCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Prepares `sql` for repeated use; returns an SQLite result code.
int Prepare(sqlite3* db, std::string_view sql, Statement& out);

// True for result codes that mean the file is not a database or is damaged.
bool IsUnreadableCode(int resultCode);

// A column of the current row as text (bytes as stored, NULs included); empty for NULL.
std::string ColumnText(sqlite3_stmt* statement, int column);

// One run of a prepared statement. On destruction it resets the statement and clears its
// bindings, so between runs it holds no lock and no pointer into the caller's strings.
class StatementRun {
 public:
  explicit StatementRun(sqlite3_stmt* statement) : statement_(statement) {}
  ~StatementRun();
  StatementRun(const StatementRun&) = delete;
  StatementRun& operator=(const StatementRun&) = delete;

  // Parameters are numbered from 1 (?1, ?2, ...).
  StatementRun& BindText(int index, std::string_view text);
  StatementRun& BindInt(int index, sqlite3_int64 value);
  StatementRun& BindReal(int index, double value);

  // SQLITE_ROW, SQLITE_DONE or an error; a failed bind is reported here without stepping, so a
  // missing parameter never runs as NULL.
  int Step();

  sqlite3_stmt* get() const { return statement_; }

 private:
  void Keep(int resultCode);

  sqlite3_stmt* statement_;
  int bindError_ = SQLITE_OK;
};

}  // namespace eng::prefs_detail
