// Where a session's log goes: warnings and errors on the terminal (info lines too when verbose),
// every line in <data dir>/skyvolley.log for as long as it lives.
#pragma once

#include <filesystem>

#include "engine/core/log.h"

namespace skyvolley {

class SessionLog {
 public:
  SessionLog(const std::filesystem::path& dataDir, bool verbose);

 private:
  eng::log::LogFile file_;
};

}  // namespace skyvolley
