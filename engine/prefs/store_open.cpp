#include "engine/prefs/internal/store_open.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cassert>
#include <chrono>
#include <thread>

#include "engine/core/log.h"
#include "engine/prefs/internal/store_schema.h"

namespace eng::prefs_detail {
namespace {

namespace fs = std::filesystem;

struct Check {
  OpenStatus status = OpenStatus::kOpened;
  std::string problem;
  bool fresh = false;  // an empty database that still needs its table
  bool busy = false;   // another connection held a lock this step does not wait for
};

Check Failure(sqlite3* db, int resultCode) {
  const int primary = resultCode & 0xff;
  return {IsUnreadableCode(resultCode) ? OpenStatus::kUnreadable : OpenStatus::kFailed,
          sqlite3_errmsg(db), false, primary == SQLITE_BUSY || primary == SQLITE_LOCKED};
}

// Runs a statement that yields one text row, such as a pragma.
Check QueryText(sqlite3* db, std::string_view sql, std::string& out) {
  Statement statement;
  if (const int rc = Prepare(db, sql, statement); rc != SQLITE_OK) return Failure(db, rc);
  StatementRun run(statement.get());
  const int rc = run.Step();
  if (rc == SQLITE_ROW) {
    out = ColumnText(statement.get(), 0);
    return {};
  }
  if (rc == SQLITE_DONE) {
    out.clear();
    return {};
  }
  return Failure(db, rc);
}

Check Execute(sqlite3* db, const std::string& sql) {
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  return rc == SQLITE_OK ? Check{} : Failure(db, rc);
}

// Reads the file without writing to it: it must pass integrity_check and hold the prefs table as
// documented, or be an empty database. quick_check would miss a damaged index, and a store used
// with one returns wrong rows (a lower record) or fails every later write.
Check CheckStore(sqlite3* db) {
  std::string text;
  if (Check c = QueryText(db, "PRAGMA integrity_check", text); c.status != OpenStatus::kOpened) {
    return c;
  }
  if (text != "ok") return {OpenStatus::kUnreadable, fmt::format("integrity check: {}", text)};

  Statement table;
  const char* tableSql =
      "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'prefs' "
      "COLLATE NOCASE";
  if (const int rc = Prepare(db, tableSql, table); rc != SQLITE_OK) return Failure(db, rc);
  StatementRun run(table.get());
  const int rc = run.Step();
  if (rc == SQLITE_ROW) {
    const std::string found = ColumnText(table.get(), 0);
    if (NormaliseSql(found) == NormaliseSql(CreateTableSql())) return {};
    return {OpenStatus::kUnreadable,
            fmt::format("table is `{}`, expected `{}`", found, CreateTableSql())};
  }
  if (rc != SQLITE_DONE) return Failure(db, rc);

  // No prefs table: fine for a database with no pages yet (a new or 0-byte file), which this
  // process is about to set up; any other database belongs to something else.
  if (Check c = QueryText(db, "PRAGMA page_count", text); c.status != OpenStatus::kOpened) {
    return c;
  }
  if (text != "0") return {OpenStatus::kUnreadable, "no prefs table"};
  return {OpenStatus::kOpened, {}, /*fresh=*/true};
}

// The table comes before WAL so that no crash can leave a non-empty database without it.
Check SetUp(sqlite3* db, bool fresh, const std::filesystem::path& file) {
  if (fresh) {
    if (Check c = Execute(db, CreateTableIfMissingSql()); c.status != OpenStatus::kOpened) return c;
  }
  std::string mode;
  if (Check c = QueryText(db, "PRAGMA journal_mode = WAL", mode); c.status != OpenStatus::kOpened) {
    return c;
  }
  if (mode != "wal") {
    log::Get("prefs").warn("{}: journal mode stays '{}', WAL is not available here", file.string(),
                           mode);
  }
  return Execute(db, "PRAGMA synchronous = FULL");
}

// True when file + suffix (a -wal or -shm file) exists with some bytes in it.
bool HasSidecar(const fs::path& file, std::string_view suffix) {
  std::error_code ec;
  const auto size = fs::file_size(fs::path(file) += suffix, ec);
  return !ec && size > 0;
}

// A URI naming the file for a connection that reads it as it is, with no journal and no lock:
// the characters URIs give a meaning to are percent-escaped.
std::string ImmutableUri(const fs::path& file) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(file, ec);
  std::string uri = "file:";
  for (const unsigned char c : (ec ? file : absolute).string()) {
    if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
      uri += fmt::format("%{:02X}", c);
    } else {
      uri += static_cast<char>(c);
    }
  }
  return uri + "?immutable=1";
}

}  // namespace

OpenedStore OpenStoreFile(const std::filesystem::path& file, int busyTimeoutMs) {
  OpenedStore out;
  // Every write of a WAL store needs its -wal and -shm files beside it: a store in a folder this
  // process cannot write can only be read, however its own file's mode reads.
  std::error_code ec;
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  if (fs::exists(file, ec) && access(folder.c_str(), W_OK) != 0) {
    out.status = OpenStatus::kReadOnly;
    out.problem = fmt::format("{} is read-only", folder.string());
    return out;
  }
  sqlite3* raw = nullptr;
  const int rc =
      sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Connection db(raw);
  if (rc != SQLITE_OK) {
    out.problem = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    return out;
  }
  if (sqlite3_db_readonly(db.get(), "main") == 1) {
    out.status = OpenStatus::kReadOnly;
    out.problem = "the file is read-only";
    return out;
  }
  sqlite3_busy_timeout(db.get(), busyTimeoutMs);
  // Closing the last connection would fold the WAL into the file; an unreadable file must be set
  // aside exactly as found.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  // Two games setting up one new store at once: switching it to WAL (and reading it while the
  // other switches) can answer "locked" at once instead of waiting, so wait here as the busy
  // timeout would.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(busyTimeoutMs);
  Check check;
  for (;;) {
    // One read transaction, so that the table lookup and the page count see the same file: a
    // store another game creates between the two is not mistaken for a foreign database.
    check = Execute(db.get(), "BEGIN");
    if (check.status == OpenStatus::kOpened) {
      check = CheckStore(db.get());
      Execute(db.get(), "ROLLBACK");
    }
    if (check.status == OpenStatus::kOpened) check = SetUp(db.get(), check.fresh, file);
    if (!check.busy || std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (check.status != OpenStatus::kOpened) {
    out.status = check.status;
    out.problem = std::move(check.problem);
    return out;
  }
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  out.db = std::move(db);
  out.status = OpenStatus::kOpened;
  return out;
}

OpenedStore CopyReadOnlyStore(const std::filesystem::path& file, int busyTimeoutMs) {
  // An ordinary read-only connection to a WAL store creates its -wal and -shm files when they
  // are missing, with the mode of the read-only file, and the next game that may write cannot
  // open them. Left by a game that did not close (or is running), both are there and their
  // changes are read; otherwise the file alone holds every change and is read as immutable,
  // which creates nothing and takes no lock.
  const bool withJournal = HasSidecar(file, "-wal") && HasSidecar(file, "-shm");
  if (!withJournal && HasSidecar(file, "-wal")) {
    log::Get("prefs").warn(
        "{}: its -wal file has no -shm beside it and cannot be read here; the changes it holds "
        "are not used",
        file.string());
  }
  sqlite3* raw = nullptr;
  const int rc = withJournal ? sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr)
                             : sqlite3_open_v2(ImmutableUri(file).c_str(), &raw,
                                               SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  Connection source(raw);
  OpenedStore out;
  if (rc != SQLITE_OK) {
    out.problem = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    return out;
  }
  sqlite3_busy_timeout(source.get(), busyTimeoutMs);
  Check check = CheckStore(source.get());
  if (check.status != OpenStatus::kOpened) {
    out.status = check.status;
    out.problem = std::move(check.problem);
    return out;
  }
  sqlite3* memoryRaw = nullptr;
  sqlite3_open_v2(":memory:", &memoryRaw, SQLITE_OPEN_READWRITE, nullptr);
  Connection memory(memoryRaw);
  if (check.fresh) {
    // An empty file: nothing to copy.
    if (Check c = Execute(memory.get(), CreateTableSql()); c.status != OpenStatus::kOpened) {
      out.problem = std::move(c.problem);
      return out;
    }
  } else {
    sqlite3_backup* backup = sqlite3_backup_init(memory.get(), "main", source.get(), "main");
    const int step =
        backup == nullptr ? sqlite3_errcode(memory.get()) : sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (step != SQLITE_DONE) {
      out.problem = sqlite3_errstr(step);
      return out;
    }
  }
  out.db = std::move(memory);
  out.status = OpenStatus::kOpened;
  return out;
}

Connection OpenMemoryStore() {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE, nullptr);
  Connection db(raw);
  [[maybe_unused]] const Check table =
      rc == SQLITE_OK ? Execute(db.get(), CreateTableSql()) : Check{OpenStatus::kFailed, {}};
  // Only an exhausted heap stops an in-memory database.
  assert(table.status == OpenStatus::kOpened);
  return db;
}

}  // namespace eng::prefs_detail
