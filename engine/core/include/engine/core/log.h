// The engine's one log, on spdlog. Every subsystem logs through a logger named after it
// ("core", "prefs", "physics", ...), so a line says where it came from:
//
//   eng::log::Get("prefs").warn("{}: not a preference store, set aside as {}", path, aside);
//
// The terminal (stderr) shows warnings and errors; a LogFile keeps every line, info included, for
// a player's bug report. Tests can capture what was logged with CaptureLog.
#pragma once

#include <spdlog/spdlog.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"

namespace eng::log {

// The logger of one subsystem, created on first use; all share the same sinks.
spdlog::logger& Get(std::string_view subsystem);

// Sets the level of every logger, present and future (info by default).
void SetLevel(spdlog::level::level_enum level);

// The least level the terminal shows (warn by default; info for a verbose run).
void SetTerminalLevel(spdlog::level::level_enum level);

// Copies every line to a file while it lives. The file is kept small: the previous session's
// log is set aside as NAME.1.EXT when it opens, and a file past 1 MiB is set aside the same way.
// A file that cannot be written (a read-only folder) is no log file, never a failure.
class LogFile {
 public:
  explicit LogFile(const std::filesystem::path& file);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  // Fine when the file is being written, else why not ("cannot write the log file DIR/x.log:
  // ...").
  const Result<>& Opened() const { return opened_; }

 private:
  std::shared_ptr<spdlog::sinks::sink> sink_;
  Result<> opened_;
};

// Records every line logged while it lives, for tests that check a message was written.
class CaptureLog {
 public:
  CaptureLog();
  ~CaptureLog();
  CaptureLog(const CaptureLog&) = delete;
  CaptureLog& operator=(const CaptureLog&) = delete;

  // Every captured line as "level subsystem: message", oldest first.
  std::vector<std::string> Lines() const;
  // True when some captured line at this level contains the text.
  bool Contains(spdlog::level::level_enum level, std::string_view text) const;

 private:
  struct Sink;
  std::shared_ptr<Sink> sink_;
};

}  // namespace eng::log
