// The input script of a headless run: a JSON array of steps, each at a frame,
//   [{"frame": 240, "tap": "PlayButton"},     tap the centre of the named object
//    {"frame": 300, "down": [270, 800]},      pointer down at screen pixels
//    {"frame": 301, "move": [300, 800]},
//    {"frame": 302, "up": [300, 800]},
//    {"frame": 310, "key": "Down"},           press and release a key (SDL's key names:
//    {"frame": 311, "key": "Shift+Tab"},        "Return", "Escape", "Space", "Tab", "Left", "P")
//    {"frame": 312, "pad": "a"}]              press and release a pad button (SDL's names: "a",
//                                               "b", "start", "dpup", "dpdown", "dpleft", ...)
// (The boot card holds the menu back for 180 frames; a tap before it finds no Play button.)
// Coordinates are finite and within a million pixels; a script is a regular file of at most
// 16 MiB.
// Steps go through the same pointer path as a finger, so a hidden or disabled button ignores a
// tap on it; key and pad steps go through the app's key table as a window's keys do.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/result.h"

namespace skyvolley {

struct ScriptStep {
  enum class Action { Tap, Down, Move, Up, Key, Pad };
  std::uint64_t frame = 0;
  Action action = Action::Tap;
  std::string target;  // Tap: the object's name
  eng::Vec2 position;  // Down, Move, Up: screen pixels
  int code = 0;        // Key: the SDL_Keycode; Pad: the SDL_GameControllerButton
  int scancode = 0;    // Key: its SDL_Scancode
  bool shift = false;  // Key: with Shift held
};

class InputScript {
 public:
  // Reads and checks a script file, or gives the first fault, located
  // ("run.json: /2/tap: expected an object name").
  static eng::Result<InputScript> Load(const std::filesystem::path& file);
  static eng::Result<InputScript> Parse(const std::string& text, const std::string& source);

  // The steps of one frame, in file order.
  std::vector<ScriptStep> StepsAt(std::uint64_t frame) const;
  // The last frame that has a step (0 for an empty script).
  std::uint64_t LastFrame() const;
  const std::vector<ScriptStep>& Steps() const { return steps_; }

 private:
  std::vector<ScriptStep> steps_;
};

}  // namespace skyvolley
