#include "engine/prefs/prefs.h"

#include <fmt/format.h>

#include <atomic>
#include <cassert>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/internal/sqlite_statement.h"
#include "engine/prefs/internal/store_open.h"
#include "engine/prefs/set_aside.h"
#include "engine/prefs/store_schema.h"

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

// The file's store, or null after logging why none could be had.
Connection OpenPersistent(const fs::path& file) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (ec) {
    LogMemoryFallback(
        file, fmt::format("cannot create {}: {}", file.parent_path().string(), ec.message()));
    return nullptr;
  }
  prefs_detail::OpenedStore opened = prefs_detail::OpenStoreFile(file);
  if (opened.status == OpenStatus::kUnreadable) {
    const prefs_detail::SetAsideResult aside = prefs_detail::SetAside(file);
    if (!aside.error.empty()) {
      LogMemoryFallback(
          file, fmt::format("not a readable store ({}) and {}", opened.problem, aside.error));
      return nullptr;
    }
    Log().warn(
        "{}: not a readable preference store ({}); set aside as {}{}, starting again with "
        "default settings",
        file.string(), opened.problem, aside.aside.string(), SidecarNote(aside.sidecars));
    opened = prefs_detail::OpenStoreFile(file);
  }
  if (opened.status != OpenStatus::kOpened) {
    LogMemoryFallback(file, opened.problem);
    return nullptr;
  }
  return std::move(opened.db);
}

}  // namespace

struct Prefs::Store {
  Connection db;  // declared first so the statements are finalized before it closes
  bool persistent = false;
  Statement select;  // value of (key, type)
  Statement exists;
  Statement upsert;
  Statement erase;
  Statement eraseAll;

  bool Prepare() {
    const std::pair<Statement*, std::string_view> statements[] = {
        {&select, "SELECT value FROM prefs WHERE key = ?1 AND type = ?2"},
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

// A row whose value another tool wrote in a form this type cannot hold.
void LogBadValue(const fs::path& file, std::string_view key, std::string_view type,
                 sqlite3_stmt* statement) {
  const std::string value =
      sqlite3_column_type(statement, 0) == SQLITE_BLOB
          ? fmt::format("a blob of {} bytes", sqlite3_column_bytes(statement, 0))
          : fmt::format("'{}'", ColumnText(statement, 0));
  Log().warn(
      "{}: preference '{}' of type '{}' holds {}, which is not a valid {}; using the default",
      file.string(), key, type, value, type);
}

// Steps a write; a failure is logged with its key (none: every key) and the store stays as it was.
void Commit(StatementRun& run, sqlite3* db, const fs::path& file, std::string_view action,
            std::optional<std::string_view> key) {
  if (run.Step() == SQLITE_DONE) return;
  if (key) {
    Log().error("{}: could not {} preference '{}': {}", file.string(), action, *key,
                sqlite3_errmsg(db));
  } else {
    Log().error("{}: could not {} every preference: {}", file.string(), action, sqlite3_errmsg(db));
  }
}

}  // namespace

Prefs::Prefs(const fs::path& dataDir)
    : file_(dataDir / kFileName), store_(std::make_unique<Store>()) {
  Changed();
  store_->db = OpenPersistent(file_);
  store_->persistent = store_->db != nullptr;
  if (store_->persistent && !store_->Prepare()) {
    LogMemoryFallback(file_, sqlite3_errmsg(store_->db.get()));
    store_ = std::make_unique<Store>();
    store_->persistent = false;
  }
  if (!store_->persistent) {
    store_->db = prefs_detail::OpenMemoryStore();
    [[maybe_unused]] const bool prepared = store_->Prepare();
    assert(prepared && "statements must prepare on the in-memory store");
  }
}

Prefs::~Prefs() = default;

void Prefs::Changed() {
  static std::atomic<std::uint64_t> revisions{0};
  revision_ = ++revisions;
}

int Prefs::GetInt(std::string_view key, int defaultValue) const {
  StatementRun run(store_->select.get());
  run.BindText(1, key).BindText(2, prefs_detail::kIntType);
  if (!FoundRow(run, store_->db.get(), file_, key)) return defaultValue;
  const sqlite3_int64 value = sqlite3_column_int64(run.get(), 0);
  if (sqlite3_column_type(run.get(), 0) != SQLITE_INTEGER ||
      value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    LogBadValue(file_, key, prefs_detail::kIntType, run.get());
    return defaultValue;
  }
  return static_cast<int>(value);
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
  StatementRun run(store_->select.get());
  run.BindText(1, key).BindText(2, prefs_detail::kFloatType);
  if (!FoundRow(run, store_->db.get(), file_, key)) return defaultValue;
  const int storage = sqlite3_column_type(run.get(), 0);
  const double value = sqlite3_column_double(run.get(), 0);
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
  run.BindText(1, key).BindText(2, prefs_detail::kStringType);
  if (!FoundRow(run, store_->db.get(), file_, key)) return std::string(defaultValue);
  if (sqlite3_column_type(run.get(), 0) != SQLITE_TEXT) {
    LogBadValue(file_, key, prefs_detail::kStringType, run.get());
    return std::string(defaultValue);
  }
  return ColumnText(run.get(), 0);
}

void Prefs::SetInt(std::string_view key, int value) {
  Changed();
  StatementRun run(store_->upsert.get());
  run.BindText(1, key).BindText(2, prefs_detail::kIntType).BindInt(3, value);
  Commit(run, store_->db.get(), file_, "save", key);
}

void Prefs::SetFloat(std::string_view key, float value) {
  Changed();
  if (std::isnan(value)) {
    // SQLite stores NaN as NULL, which the value column refuses.
    Log().error("{}: could not save preference '{}': NaN is not a storable number", file_.string(),
                key);
    return;
  }
  StatementRun run(store_->upsert.get());
  run.BindText(1, key).BindText(2, prefs_detail::kFloatType).BindReal(3, value);
  Commit(run, store_->db.get(), file_, "save", key);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  Changed();
  StatementRun run(store_->upsert.get());
  run.BindText(1, key).BindText(2, prefs_detail::kStringType).BindText(3, value);
  Commit(run, store_->db.get(), file_, "save", key);
}

bool Prefs::HasKey(std::string_view key) const {
  StatementRun run(store_->exists.get());
  run.BindText(1, key);
  return FoundRow(run, store_->db.get(), file_, key);
}

void Prefs::DeleteKey(std::string_view key) {
  Changed();
  StatementRun run(store_->erase.get());
  run.BindText(1, key);
  Commit(run, store_->db.get(), file_, "delete", key);
}

void Prefs::DeleteAll() {
  Changed();
  StatementRun run(store_->eraseAll.get());
  Commit(run, store_->db.get(), file_, "delete", std::nullopt);
}

const fs::path& Prefs::File() const {
  return file_;
}

bool Prefs::Persistent() const {
  return store_->persistent;
}

}  // namespace eng
