// The --events file: one JSON object a line, {"frame":N,"event":"...",...fields}.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/result.h"

namespace skyvolley {

class EventLog {
 public:
  EventLog() = default;
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;
  ~EventLog();

  // Opens the file, creating it, and empties it when it is a regular file; a terminal is written
  // as it is. Anything else is refused, and opening never waits (a FIFO without a reader is
  // refused, not waited on). An error located at the file says why when it cannot be used.
  eng::Result<> Open(const std::filesystem::path& file);
  void Write(std::uint64_t frame, std::string_view name,
             const std::vector<eng::EventField>& fields);
  // True once a line could not be written (a full disk); later lines are not tried.
  bool Failed() const { return failed_; }

  // The line Write would append, for tests and the log.
  static std::string Format(std::uint64_t frame, std::string_view name,
                            const std::vector<eng::EventField>& fields);

 private:
  int fd_ = -1;
  bool failed_ = false;
};

}  // namespace skyvolley
