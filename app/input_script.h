// The input script of a headless run: a JSON array of steps, each at a frame,
//   [{"frame": 240, "tap": "PlayButton"},     tap the centre of the named object
//    {"frame": 300, "down": [270, 800]},      pointer down at screen pixels
//    {"frame": 301, "move": [300, 800]},
//    {"frame": 302, "up": [300, 800]}]
// (The boot card holds the menu back for 180 frames; a tap before it finds no Play button.)
// Coordinates are finite and within a million pixels; a script is a regular file of at most
// 16 MiB.
// Steps go through the same pointer path as a finger, so a hidden or disabled button ignores a
// tap on it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace skyvolley {

struct ScriptStep {
  enum class Action { Tap, Down, Move, Up };
  std::uint64_t frame = 0;
  Action action = Action::Tap;
  std::string target;  // Tap: the object's name
  eng::Vec2 position;  // Down, Move, Up: screen pixels
};

class InputScript {
 public:
  // Reads and checks a script file. On failure returns nullopt and sets `error` to a located
  // message ("run.json: /2/tap: expected an object name").
  static std::optional<InputScript> Load(const std::filesystem::path& file, std::string& error);
  static std::optional<InputScript> Parse(const std::string& text, const std::string& source,
                                          std::string& error);

  // The steps of one frame, in file order.
  std::vector<ScriptStep> StepsAt(std::uint64_t frame) const;
  // The last frame that has a step (0 for an empty script).
  std::uint64_t LastFrame() const;
  const std::vector<ScriptStep>& Steps() const { return steps_; }

 private:
  std::vector<ScriptStep> steps_;
};

}  // namespace skyvolley
