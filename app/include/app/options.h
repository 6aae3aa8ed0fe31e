// The command line of the skyvolley executable.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "src/autoplay/bot_strategy.h"

namespace skyvolley {

struct ScreenshotRequest {
  std::uint64_t frame = 0;
  std::filesystem::path file;
};

struct WindowSize {
  int width = 0;
  int height = 0;
};

// Upgrade levels written into the preference store before the game starts.
struct UpgradeLevels {
  float speed = 1.0f;
  int power = 1;
};

struct Options {
  bool headless = false;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::uint64_t> seed;
  std::optional<std::uint64_t> frames;
  std::optional<std::filesystem::path> script;
  std::optional<std::filesystem::path> events;
  std::optional<std::filesystem::path> content;
  std::vector<ScreenshotRequest> screenshots;
  std::optional<WindowSize> window;  // --window WxH: the window's (or headless screen's) size
  bool autoplay = false;
  // A bot that plays with this strategy until it loses (or the limit stops the run).
  std::optional<Tovani::BotStrategy> bot;
  // Seconds of play after which a run still going is stopped (and said to be so).
  std::optional<double> maxSeconds;
  std::optional<UpgradeLevels> upgradeLevels;
  bool checkContent = false;
  bool verbose = false;  // info lines on the terminal too, not only in the log file
};

// What parsing decided: run with the options, or exit now with `exitCode` once `message` is
// printed: the help or the version (exit 0, for stdout), or what is wrong with the command line
// (exit 2, for stderr). Parsing itself prints nothing.
struct ParseResult {
  std::optional<Options> options;
  std::string message;
  int exitCode = 0;
};

ParseResult ParseOptions(int argc, const char* const* argv);

}  // namespace skyvolley
