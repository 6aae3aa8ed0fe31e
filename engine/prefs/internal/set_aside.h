// Moving an unreadable store out of the way without losing a byte of it.
#pragma once

#ifndef SKYVOLLEY_ENG_PREFS_INTERNALS  // defined for eng_prefs's own sources only
#error "private to eng_prefs: use the public headers of engine/prefs"
#endif

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"

namespace eng::prefs_detail {

// Files SQLite keeps beside a database, named by suffix; they belong to it and move with it.
inline constexpr std::string_view kSidecarSuffixes[] = {"-wal", "-shm", "-journal"};

// "20261222-224501": local time to the second, for naming set-aside files.
std::string AsideTimestamp(std::chrono::system_clock::time_point when);

// The first of <file>.unreadable-<stamp>, then -1, -2, ... for which neither the name nor any
// sidecar name made from it exists.
std::filesystem::path FreeAsideName(const std::filesystem::path& file, std::string_view stamp);

struct AsideFiles {
  std::filesystem::path aside;        // the file's new name
  std::vector<std::string> sidecars;  // suffixes of the sidecars that moved with it
};

// Renames `file` and its sidecars to a free name beside it, or says which move failed. Never
// replaces an existing file.
Result<AsideFiles> SetAside(const std::filesystem::path& file);

}  // namespace eng::prefs_detail
