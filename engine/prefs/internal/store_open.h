// Opening one store file: a file is checked to be a readable store before anything writes to it.
#pragma once

#ifndef SKYVOLLEY_ENG_PREFS_INTERNALS  // defined for eng_prefs's own sources only
#error "private to eng_prefs: use the public headers of engine/prefs"
#endif

#include <filesystem>
#include <string>

#include "engine/prefs/internal/sqlite_statement.h"

namespace eng::prefs_detail {

enum class OpenStatus {
  kOpened,      // a store ready for use
  kUnreadable,  // not a store: garbage, damaged, or another schema; the file is left as it was
  kReadOnly,    // a file this process may read but not write
  kFailed,      // could not be opened or written at all (permissions, a directory, I/O)
};

struct OpenedStore {
  Connection db;  // set only when kOpened
  OpenStatus status = OpenStatus::kFailed;
  std::string problem;  // what was wrong, for the log
};

// Opens `file`, creating an empty store if it is missing or 0 bytes. The connection uses a WAL
// journal with synchronous=FULL and waits busyTimeoutMs for other writers.
OpenedStore OpenStoreFile(const std::filesystem::path& file, int busyTimeoutMs);

// Reads a store this process may not write into a store in memory (kOpened), so its values are
// used while nothing is written back; kUnreadable or kFailed as for OpenStoreFile.
OpenedStore CopyReadOnlyStore(const std::filesystem::path& file, int busyTimeoutMs);

// A store that lives in memory, for when no file can be used.
Connection OpenMemoryStore();

}  // namespace eng::prefs_detail
