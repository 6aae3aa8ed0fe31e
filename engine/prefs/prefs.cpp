#include "engine/prefs/prefs.h"

#include <fmt/format.h>

#include <atomic>
#include <cassert>
#include <cmath>
#include <deque>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <type_traits>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/internal/set_aside.h"
#include "engine/prefs/internal/sqlite_statement.h"
#include "engine/prefs/internal/store_open.h"
#include "engine/prefs/internal/store_schema.h"

namespace eng {

using prefs_detail::ColumnText;
using prefs_detail::Connection;
using prefs_detail::OpenStatus;
using prefs_detail::Statement;
using prefs_detail::StatementRun;

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFileName = "prefs.sqlite3";

spdlog::logger& Log() {
  return log::Get("prefs");
}

void LogMemoryFallback(const fs::path& file, std::string_view problem) {
  Log().error(
      "{}: cannot use the preference store ({}); settings are kept in memory and will not "
      "be saved",
      file.string(), problem);
}

std::string SidecarNote(const std::vector<std::string>& sidecars) {
  std::string note;
  for (const std::string& suffix : sidecars) {
    note += note.empty() ? " with its " : ", ";
    note += suffix;
  }
  return note;
}

struct Opened {
  Connection db;
  bool persistent = false;
};

// The file's store, or null after logging why none could be had. A file this process may only
// read comes back as a copy in memory (persistent false).
Opened OpenPersistent(const fs::path& file, int busyTimeoutMs) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (ec) {
    LogMemoryFallback(
        file, fmt::format("cannot create {}: {}", file.parent_path().string(), ec.message()));
    return {};
  }
  prefs_detail::OpenedStore opened = prefs_detail::OpenStoreFile(file, busyTimeoutMs);
  if (opened.status == OpenStatus::kReadOnly) {
    const std::string readOnly = std::move(opened.problem);
    opened = prefs_detail::CopyReadOnlyStore(file, busyTimeoutMs);
    if (opened.status == OpenStatus::kOpened) {
      Log().warn("{}: {}; its settings are used, but nothing will be saved", file.string(),
                 readOnly);
      return {std::move(opened.db), false};
    }
    LogMemoryFallback(file, fmt::format("{} and {}", readOnly, opened.problem));
    return {};
  }
  if (opened.status == OpenStatus::kUnreadable) {
    const Result<prefs_detail::AsideFiles> aside = prefs_detail::SetAside(file);
    if (!aside) {
      LogMemoryFallback(file, fmt::format("not a readable store ({}) and {}", opened.problem,
                                          aside.Error().Message()));
      return {};
    }
    Log().warn(
        "{}: not a readable preference store ({}); set aside as {}{}, starting again with "
        "default settings",
        file.string(), opened.problem, aside->aside.string(), SidecarNote(aside->sidecars));
    opened = prefs_detail::OpenStoreFile(file, busyTimeoutMs);
  }
  if (opened.status != OpenStatus::kOpened) {
    LogMemoryFallback(file, opened.problem);
    return {};
  }
  return {std::move(opened.db), true};
}

bool IsBusyCode(int resultCode) {
  const int primary = resultCode & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

}  // namespace

struct Prefs::Store {
  Connection db;  // declared first so the statements are finalized before it closes
  bool persistent = false;
  // Changes another process's lock kept out past the busy timeout, oldest first.
  struct Pending {
    std::string what;
    Change change;
  };
  std::deque<Pending> pending;
  std::size_t unsaved = 0;
  // While a transaction runs: the first failure of a statement in it.
  bool inTransaction = false;
  int transactionResult = SQLITE_OK;
  std::string transactionProblem;
  // Keys already reported as holding another type than a reader asked for: said once a store.
  std::set<std::string, std::less<>> mistypedKeys;
  Statement select;  // type and value of key
  Statement exists;
  Statement upsert;
  Statement erase;
  Statement eraseAll;

  bool Prepare() {
    const std::pair<Statement*, std::string_view> statements[] = {
        {&select, "SELECT type, value FROM prefs WHERE key = ?1"},
        {&exists, "SELECT 1 FROM prefs WHERE key = ?1"},
        {&upsert,
         "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&erase, "DELETE FROM prefs WHERE key = ?1"},
        {&eraseAll, "DELETE FROM prefs"},
    };
    for (const auto& [statement, sql] : statements) {
      if (prefs_detail::Prepare(db.get(), sql, *statement) != SQLITE_OK) return false;
    }
    return true;
  }
};

namespace {

// Steps a lookup; true when it found a row. A failure is logged and reads as absent.
bool FoundRow(StatementRun& run, sqlite3* db, const fs::path& file, std::string_view key) {
  const int rc = run.Step();
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) {
    Log().error("{}: cannot read preference '{}': {}", file.string(), key, sqlite3_errmsg(db));
  }
  return false;
}

// The value column of a lookup: (type, value).
constexpr int kValueColumn = 1;

// A row whose value another tool wrote in a form this type cannot hold.
void LogBadValue(const fs::path& file, std::string_view key, std::string_view type,
                 sqlite3_stmt* statement) {
  const std::string value =
      sqlite3_column_type(statement, kValueColumn) == SQLITE_BLOB
          ? fmt::format("a blob of {} bytes", sqlite3_column_bytes(statement, kValueColumn))
          : fmt::format("'{}'", ColumnText(statement, kValueColumn));
  Log().warn(
      "{}: preference '{}' of type '{}' holds {}, which is not a valid {}; using the default",
      file.string(), key, type, value, type);
}

template <class T>
std::string DefaultText(const T& value) {
  if constexpr (std::is_same_v<T, std::string_view>) {
    return fmt::format("'{}'", value);
  } else {
    return fmt::format("{}", value);
  }
}

// Binds key to the lookup and steps it; true when the key holds a value of `type`. A value of
// another type reads as absent, as documented, but is said once a store: what another tool or an
// older game wrote under the wrong type would otherwise be lost without a word.
template <class T>
bool FoundOfType(StatementRun& run, sqlite3* db, const fs::path& file, std::string_view key,
                 std::string_view type, const T& defaultValue,
                 std::set<std::string, std::less<>>& mistypedKeys) {
  run.BindText(1, key);
  if (!FoundRow(run, db, file, key)) return false;
  const std::string found = ColumnText(run.get(), 0);
  if (found == type) return true;
  if (mistypedKeys.emplace(key).second) {
    Log().warn("{}: preference '{}' holds a value of type '{}', not '{}'; using the default {}",
               file.string(), key, found, type, DefaultText(defaultValue));
  }
  return false;
}

// Steps one write of the open transaction; the first failure is kept to roll it back.
void StepWrite(StatementRun& run, sqlite3* db, int& result, std::string& problem) {
  const int rc = run.Step();
  if (rc == SQLITE_DONE || result != SQLITE_OK) return;
  result = rc;
  problem = sqlite3_errmsg(db);
}

int Execute(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

}  // namespace

Prefs::Prefs(const fs::path& dataDir, int busyTimeoutMs)
    : file_(FileIn(dataDir)), store_(std::make_unique<Store>()) {
  Changed();
  Opened opened = OpenPersistent(file_, busyTimeoutMs);
  store_->db = std::move(opened.db);
  store_->persistent = opened.persistent;
  if (store_->db != nullptr && !store_->Prepare()) {
    LogMemoryFallback(file_, sqlite3_errmsg(store_->db.get()));
    store_ = std::make_unique<Store>();
    store_->persistent = false;
  }
  if (store_->db == nullptr) {
    store_->db = prefs_detail::OpenMemoryStore();
    [[maybe_unused]] const bool prepared = store_->Prepare();
    assert(prepared && "statements must prepare on the in-memory store");
  }
}

Prefs::~Prefs() {
  if (Flush()) return;
  Log().error("{}: {} change(s) could not be saved: another process kept the store locked",
              file_.string(), store_->pending.size());
}

void Prefs::Changed() {
  static std::atomic<std::uint64_t> revisions{0};
  revision_ = ++revisions;
}

int Prefs::GetInt(std::string_view key, int defaultValue) const {
  StatementRun run(store_->select.get());
  if (!FoundOfType(run, store_->db.get(), file_, key, prefs_detail::kIntType, defaultValue,
                   store_->mistypedKeys)) {
    return defaultValue;
  }
  const sqlite3_int64 value = sqlite3_column_int64(run.get(), kValueColumn);
  if (sqlite3_column_type(run.get(), kValueColumn) != SQLITE_INTEGER ||
      value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    LogBadValue(file_, key, prefs_detail::kIntType, run.get());
    return defaultValue;
  }
  return static_cast<int>(value);
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
  StatementRun run(store_->select.get());
  if (!FoundOfType(run, store_->db.get(), file_, key, prefs_detail::kFloatType, defaultValue,
                   store_->mistypedKeys)) {
    return defaultValue;
  }
  const int storage = sqlite3_column_type(run.get(), kValueColumn);
  const double value = sqlite3_column_double(run.get(), kValueColumn);
  // Whole numbers written by hand arrive as integers; anything past float's range would not fit.
  if ((storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) ||
      (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max())) {
    LogBadValue(file_, key, prefs_detail::kFloatType, run.get());
    return defaultValue;
  }
  return static_cast<float>(value);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
  StatementRun run(store_->select.get());
  if (!FoundOfType(run, store_->db.get(), file_, key, prefs_detail::kStringType, defaultValue,
                   store_->mistypedKeys)) {
    return std::string(defaultValue);
  }
  if (sqlite3_column_type(run.get(), kValueColumn) != SQLITE_TEXT) {
    LogBadValue(file_, key, prefs_detail::kStringType, run.get());
    return std::string(defaultValue);
  }
  return ColumnText(run.get(), kValueColumn);
}

void Prefs::SetInt(std::string_view key, int value) {
  Write(fmt::format("save preference '{}'", key), [k = std::string(key), value](Prefs& p) {
    StatementRun run(p.store_->upsert.get());
    run.BindText(1, k).BindText(2, prefs_detail::kIntType).BindInt(3, value);
    StepWrite(run, p.store_->db.get(), p.store_->transactionResult, p.store_->transactionProblem);
  });
}

void Prefs::SetFloat(std::string_view key, float value) {
  if (std::isnan(value)) {
    // SQLite stores NaN as NULL, which the value column refuses.
    Log().error("{}: could not save preference '{}': NaN is not a storable number", file_.string(),
                key);
    return;
  }
  Write(fmt::format("save preference '{}'", key), [k = std::string(key), value](Prefs& p) {
    StatementRun run(p.store_->upsert.get());
    run.BindText(1, k).BindText(2, prefs_detail::kFloatType).BindReal(3, value);
    StepWrite(run, p.store_->db.get(), p.store_->transactionResult, p.store_->transactionProblem);
  });
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  Write(fmt::format("save preference '{}'", key), [k = std::string(key),
                                                   v = std::string(value)](Prefs& p) {
    StatementRun run(p.store_->upsert.get());
    run.BindText(1, k).BindText(2, prefs_detail::kStringType).BindText(3, v);
    StepWrite(run, p.store_->db.get(), p.store_->transactionResult, p.store_->transactionProblem);
  });
}

bool Prefs::HasKey(std::string_view key) const {
  StatementRun run(store_->exists.get());
  run.BindText(1, key);
  return FoundRow(run, store_->db.get(), file_, key);
}

void Prefs::DeleteKey(std::string_view key) {
  Write(fmt::format("delete preference '{}'", key), [k = std::string(key)](Prefs& p) {
    StatementRun run(p.store_->erase.get());
    run.BindText(1, k);
    StepWrite(run, p.store_->db.get(), p.store_->transactionResult, p.store_->transactionProblem);
  });
}

void Prefs::DeleteAll() {
  Write("delete every preference", [](Prefs& p) {
    StatementRun run(p.store_->eraseAll.get());
    StepWrite(run, p.store_->db.get(), p.store_->transactionResult, p.store_->transactionProblem);
  });
}

Result<Prefs::Stored> Prefs::Update(std::function<void(Prefs&)> change) {
  return Commit("update preferences", std::move(change));
}

void Prefs::Write(std::string what, Change change) {
  // A failure is logged and counted (UnsavedWrites), which is all a setter's caller could do.
  [[maybe_unused]] const Result<Stored> written = Commit(std::move(what), std::move(change));
}

Result<Prefs::Stored> Prefs::Commit(std::string what, Change change) {
  Changed();
  if (store_->inTransaction) {
    // Part of the caller's transaction, which commits or rolls back as a whole.
    change(*this);
    return Error{file_.string(), what + ": made when the open transaction commits",
                 ErrorKind::kBusy};
  }
  // Older changes go first, so a value never goes back to what it was before a newer write.
  if (!Flush()) {
    Log().warn("{}: {} waits behind {} earlier change(s) for another process's lock",
               file_.string(), what, store_->pending.size());
    Error waiting{file_.string(), what + " waits behind earlier changes", ErrorKind::kBusy};
    store_->pending.push_back({std::move(what), std::move(change)});
    return waiting;
  }
  const Result<> attempt = TryTransaction(change);
  if (attempt) {
    if (store_->persistent) return Stored::kOnDisk;
    ++store_->unsaved;
    return Stored::kInMemory;
  }
  const std::string& problem = attempt.Error().what;
  if (attempt.Error().kind == ErrorKind::kBusy) {
    Log().warn("{}: could not {} yet ({}); it is kept and tried again", file_.string(), what,
               problem);
    Error kept{file_.string(), "could not " + what + " yet (" + problem + ")", ErrorKind::kBusy};
    store_->pending.push_back({std::move(what), std::move(change)});
    return kept;
  }
  ++store_->unsaved;
  Error failed{file_.string(), "could not " + what + ": " + problem};
  Log().error("{}", failed.Message());
  return failed;
}

Result<> Prefs::TryTransaction(const Change& change) {
  sqlite3* db = store_->db.get();
  const auto failure = [](int rc, std::string problem) {
    return Error{"", std::move(problem), IsBusyCode(rc) ? ErrorKind::kBusy : ErrorKind::kFailed};
  };
  // IMMEDIATE takes the write lock before the first read, so what the change reads stays true
  // until it commits.
  if (const int rc = Execute(db, "BEGIN IMMEDIATE"); rc != SQLITE_OK) {
    return failure(rc, sqlite3_errmsg(db));
  }
  store_->inTransaction = true;
  store_->transactionResult = SQLITE_OK;
  store_->transactionProblem.clear();
  change(*this);
  store_->inTransaction = false;
  int rc = store_->transactionResult;
  std::string problem = store_->transactionProblem;
  if (rc == SQLITE_OK) {
    rc = Execute(db, "COMMIT");
    if (rc == SQLITE_OK) {
      Changed();  // a change kept for a later try lands now: readers must see it
      return {};
    }
    problem = sqlite3_errmsg(db);
  }
  if (sqlite3_get_autocommit(db) == 0) Execute(db, "ROLLBACK");
  return failure(rc, std::move(problem));
}

bool Prefs::Flush() {
  while (!store_->pending.empty()) {
    Store::Pending& next = store_->pending.front();
    const Result<> attempt = TryTransaction(next.change);
    if (attempt) {
      Log().info("{}: {}: saved at the next try", file_.string(), next.what);
      if (!store_->persistent) ++store_->unsaved;
    } else if (attempt.Error().kind == ErrorKind::kBusy) {
      return false;
    } else {
      ++store_->unsaved;
      Log().error("{}: could not {}: {}", file_.string(), next.what, attempt.Error().what);
    }
    store_->pending.pop_front();
  }
  return true;
}

std::size_t Prefs::PendingWrites() const {
  return store_->pending.size();
}

std::size_t Prefs::UnsavedWrites() const {
  return store_->unsaved;
}

fs::path Prefs::FileIn(const fs::path& dataDir) {
  return dataDir / kFileName;
}

const fs::path& Prefs::File() const {
  return file_;
}

bool Prefs::Persistent() const {
  return store_->persistent;
}

}  // namespace eng
