// The engine's one log, on spdlog. Every subsystem logs through a logger named after it
// ("core", "prefs", "physics", ...), so a line says where it came from:
//
//   eng::log::Get("prefs").warn("{}: not a preference store, set aside as {}", path, aside);
//
// Tests can capture what was logged with CaptureLog.
#pragma once

#include <spdlog/spdlog.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng::log {

// The logger of one subsystem, created on first use; all share the same sinks.
spdlog::logger& Get(std::string_view subsystem);

// Sets the level of every logger, present and future (info by default).
void SetLevel(spdlog::level::level_enum level);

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
