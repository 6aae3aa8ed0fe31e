// Opening one store file: a file is checked to be a readable store before anything writes to it.
#pragma once

#ifndef SKYVOLLEY_ENG_PREFS_INTERNALS  // defined for eng_prefs's own sources only
#error "private to eng_prefs: use the public headers of engine/prefs"
#endif

#include <filesystem>
#include <string>

#include "engine/prefs/internal/sqlite_statement.h"

namespace eng::prefs_detail {

// How long a connection waits for another process's write before giving up.
inline constexpr int kBusyTimeoutMs = 5000;

enum class OpenStatus {
  kOpened,      // a store ready for use
  kUnreadable,  // not a store: garbage, damaged, or another schema; the file is left as it was
  kFailed,      // could not be opened or written at all (permissions, a directory, I/O)
};

struct OpenedStore {
  Connection db;  // set only when kOpened
  OpenStatus status = OpenStatus::kFailed;
  std::string problem;  // what was wrong, for the log
};

// Opens `file`, creating an empty store if it is missing or 0 bytes. The connection uses a WAL
// journal with synchronous=FULL and waits kBusyTimeoutMs for other writers.
OpenedStore OpenStoreFile(const std::filesystem::path& file);

// A store that lives in memory, for when no file can be used.
Connection OpenMemoryStore();

}  // namespace eng::prefs_detail
