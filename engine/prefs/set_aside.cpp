#include "engine/prefs/internal/set_aside.h"

#include <fcntl.h>
#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <system_error>

namespace eng::prefs_detail {
namespace {

namespace fs = std::filesystem;

// A name that another process set aside at the same moment gets this many further tries.
constexpr int kNameAttempts = 16;

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
  fs::path out = path;
  out += suffix;
  return out;
}

bool NameTaken(const fs::path& path) {
  std::error_code ec;
  // symlink_status also sees dangling links, which a rename would replace.
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

bool NameAndSidecarsFree(const fs::path& name) {
  if (NameTaken(name)) return false;
  for (const std::string_view suffix : kSidecarSuffixes) {
    if (NameTaken(WithSuffix(name, suffix))) return false;
  }
  return true;
}

// rename() that fails with file_exists instead of replacing `to`.
std::error_code MoveNoReplace(const fs::path& from, const fs::path& to) {
#if defined(__linux__) && defined(RENAME_NOREPLACE)
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
  if (errno != EINVAL && errno != ENOSYS) return {errno, std::generic_category()};
#endif
  // No kernel support: check first. The name carries a timestamp, so a race here is remote.
  if (NameTaken(to)) return std::make_error_code(std::errc::file_exists);
  std::error_code ec;
  fs::rename(from, to, ec);
  return ec;
}

std::string MoveError(const fs::path& from, const fs::path& to, const std::error_code& ec) {
  return fmt::format("cannot rename {} to {}: {}", from.string(), to.string(), ec.message());
}

}  // namespace

std::string AsideTimestamp(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  const std::size_t length = std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return std::string(text, length);
}

fs::path FreeAsideName(const fs::path& file, std::string_view stamp) {
  const fs::path base = WithSuffix(file, fmt::format(".unreadable-{}", stamp));
  fs::path name = base;
  for (int n = 1; !NameAndSidecarsFree(name); ++n) name = WithSuffix(base, fmt::format("-{}", n));
  return name;
}

Result<AsideFiles> SetAside(const fs::path& file) {
  AsideFiles result;
  std::error_code ec;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const fs::path name = FreeAsideName(file, AsideTimestamp(std::chrono::system_clock::now()));
    ec = MoveNoReplace(file, name);
    if (!ec) {
      result.aside = name;
      break;
    }
    if (ec != std::errc::file_exists) return Error{"", MoveError(file, name, ec)};
  }
  if (result.aside.empty()) {
    return Error{"", MoveError(file, WithSuffix(file, ".unreadable-*"), ec)};
  }
  for (const std::string_view suffix : kSidecarSuffixes) {
    const fs::path sidecar = WithSuffix(file, suffix);
    if (!NameTaken(sidecar)) continue;
    if (const std::error_code moveError =
            MoveNoReplace(sidecar, WithSuffix(result.aside, suffix))) {
      return Error{"", MoveError(sidecar, WithSuffix(result.aside, suffix), moveError)};
    }
    result.sidecars.emplace_back(suffix);
  }
  return result;
}

}  // namespace eng::prefs_detail
