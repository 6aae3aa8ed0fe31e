#include "engine/core/log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <map>
#include <mutex>

namespace eng::log {
namespace {

struct Registry {
  std::mutex mutex;
  std::vector<spdlog::sink_ptr> sinks{std::make_shared<spdlog::sinks::stderr_color_sink_mt>()};
  std::map<std::string, std::shared_ptr<spdlog::logger>, std::less<>> loggers;
  spdlog::level::level_enum level = spdlog::level::info;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

void RebuildSinks(Registry& r) {
  for (auto& [name, logger] : r.loggers) logger->sinks() = r.sinks;
}

}  // namespace

spdlog::logger& Get(std::string_view subsystem) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  auto it = r.loggers.find(subsystem);
  if (it == r.loggers.end()) {
    auto logger =
        std::make_shared<spdlog::logger>(std::string(subsystem), r.sinks.begin(), r.sinks.end());
    logger->set_level(r.level);
    logger->set_pattern("[%l] %n: %v");
    it = r.loggers.emplace(std::string(subsystem), std::move(logger)).first;
  }
  return *it->second;
}

void SetLevel(spdlog::level::level_enum level) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  r.level = level;
  for (auto& [name, logger] : r.loggers) logger->set_level(level);
}

struct CaptureLog::Sink : spdlog::sinks::base_sink<std::mutex> {
  struct Line {
    spdlog::level::level_enum level;
    std::string text;
  };
  std::vector<Line> lines;
  mutable std::mutex linesMutex;  // readers do not hold the sink's own lock

  void sink_it_(const spdlog::details::log_msg& msg) override {
    std::lock_guard lock(linesMutex);
    lines.push_back({msg.level, std::string(spdlog::level::to_string_view(msg.level).data()) + " " +
                                    std::string(msg.logger_name.data(), msg.logger_name.size()) +
                                    ": " + std::string(msg.payload.data(), msg.payload.size())});
  }
  void flush_() override {}
};

CaptureLog::CaptureLog() : sink_(std::make_shared<Sink>()) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  r.sinks.push_back(sink_);
  RebuildSinks(r);
}

CaptureLog::~CaptureLog() {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  std::erase(r.sinks, std::static_pointer_cast<spdlog::sinks::sink>(sink_));
  RebuildSinks(r);
}

std::vector<std::string> CaptureLog::Lines() const {
  std::lock_guard lock(sink_->linesMutex);
  std::vector<std::string> out;
  for (const auto& line : sink_->lines) out.push_back(line.text);
  return out;
}

bool CaptureLog::Contains(spdlog::level::level_enum level, std::string_view text) const {
  std::lock_guard lock(sink_->linesMutex);
  return std::any_of(sink_->lines.begin(), sink_->lines.end(), [&](const Sink::Line& line) {
    return line.level == level && line.text.find(text) != std::string::npos;
  });
}

}  // namespace eng::log
