#include "engine/core/log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <map>
#include <mutex>

namespace eng::log {
namespace {

constexpr std::size_t kLogFileSize = std::size_t{1024} * 1024;

std::shared_ptr<spdlog::sinks::sink> MakeTerminal() {
  auto terminal = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
  terminal->set_pattern("[%l] %n: %v");
  terminal->set_level(spdlog::level::warn);
  return terminal;
}

struct Registry {
  std::mutex mutex;
  std::shared_ptr<spdlog::sinks::sink> terminal = MakeTerminal();
  std::vector<spdlog::sink_ptr> sinks{terminal};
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

void AddSink(spdlog::sink_ptr sink) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  r.sinks.push_back(std::move(sink));
  RebuildSinks(r);
}

void RemoveSink(const spdlog::sink_ptr& sink) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  std::erase(r.sinks, sink);
  RebuildSinks(r);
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
    logger->flush_on(spdlog::level::warn);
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

void SetTerminalLevel(spdlog::level::level_enum level) {
  TheRegistry().terminal->set_level(level);
}

LogFile::LogFile(const std::filesystem::path& file) {
  try {
    sink_ = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(file.string(), kLogFileSize, 1,
                                                                   true);
  } catch (const spdlog::spdlog_ex& e) {
    opened_ = Error{"cannot write the log file " + file.string(), e.what()};
    return;
  }
  sink_->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %n: %v");
  sink_->set_level(spdlog::level::trace);
  AddSink(sink_);
}

LogFile::~LogFile() {
  if (sink_ == nullptr) return;
  RemoveSink(sink_);
  // A full disk or a file size limit must not end the program at exit: the lines that could not
  // be written are lost, and the terminal has already shown every warning and error.
  try {
    sink_->flush();
  } catch (const spdlog::spdlog_ex&) {
  }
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
  AddSink(sink_);
}

CaptureLog::~CaptureLog() {
  RemoveSink(sink_);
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
