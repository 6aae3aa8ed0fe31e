#include "app/event_log.h"

#include <nlohmann/json.hpp>

namespace skyvolley {

bool EventLog::Open(const std::filesystem::path& file, std::string& error) {
  out_.open(file, std::ios::trunc);
  if (!out_) {
    error = file.string() + ": cannot be written";
    return false;
  }
  return true;
}

std::string EventLog::Format(std::uint64_t frame, std::string_view name,
                             const std::vector<eng::EventField>& fields) {
  nlohmann::ordered_json line;
  line["frame"] = frame;
  line["event"] = name;
  for (const eng::EventField& f : fields) {
    std::visit([&](const auto& v) { line[f.key] = v; }, f.value);
  }
  return line.dump();
}

void EventLog::Write(std::uint64_t frame, std::string_view name,
                     const std::vector<eng::EventField>& fields) {
  if (!out_.is_open() || failed_) return;
  // Flushed per line, so a run that crashes still leaves what happened before.
  out_ << Format(frame, name, fields) << '\n' << std::flush;
  failed_ = !out_;
}

}  // namespace skyvolley
