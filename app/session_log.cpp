#include "app/session_log.h"

#include <system_error>

namespace skyvolley {
namespace {

// The folder is made first so the log file can open in a data dir that does not exist yet.
std::filesystem::path LogFileIn(const std::filesystem::path& dataDir) {
  std::error_code ignored;  // a folder that cannot be made shows as a log file that cannot open
  std::filesystem::create_directories(dataDir, ignored);
  return dataDir / "skyvolley.log";
}

}  // namespace

SessionLog::SessionLog(const std::filesystem::path& dataDir, bool verbose)
    : file_(LogFileIn(dataDir)) {
  eng::log::SetTerminalLevel(verbose ? spdlog::level::info : spdlog::level::warn);
  if (const eng::Result<>& opened = file_.Opened(); !opened) {
    eng::log::Get("app").warn("{}; this session keeps no log file", opened.Error().Message());
  }
}

}  // namespace skyvolley
