// InputQueue: what the player did since the last frame, in the engine's own terms.
//
// The platform layer turns window-system events (mouse, touch, keys, gamepad) into these; a
// headless input script pushes the same events. The UI's event system takes the pointer events at
// the start of each frame, so every source of input goes down one path.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace eng {

struct PointerEvent {
  enum class Type { Down, Move, Up };
  Type type = Type::Down;
  int pointerId = 0;  // 0 for the mouse; touch fingers and synthetic pointers get their own
  Vec2 position;      // screen pixels, origin top-left, y down
};

// Steering and commands from keys or a gamepad, sampled once per frame.
struct SteerState {
  float axis = 0.0f;  // -1 full left .. +1 full right
};

enum class Command {
  Back,              // Escape, a gamepad's B: close what is open, else leave
  Submit,            // Enter, Space, a gamepad's A: press the default button
  Pause,             // P, a gamepad's Start: pause or resume
  ToggleFullscreen,  // F11
  Screenshot,        // F12
};

class InputQueue {
 public:
  void Push(const PointerEvent& event) { pointer_.push_back(event); }
  // Takes every pointer event queued so far, oldest first. The list stays good until the next
  // call (the two lists trade places, so a steady stream of events needs no new memory).
  const std::vector<PointerEvent>& TakePointerEvents() {
    taken_.clear();
    taken_.swap(pointer_);
    return taken_;
  }
  void SetSteer(SteerState steer) { steer_ = steer; }
  SteerState Steer() const { return steer_; }
  void PushCommand(Command command) { commands_.push_back(command); }
  std::vector<Command> TakeCommands() {
    std::vector<Command> out;
    out.swap(commands_);
    return out;
  }
  // Takes the oldest queued `command`; false when none is queued.
  bool TakeCommand(Command command) {
    const auto it = std::find(commands_.begin(), commands_.end(), command);
    if (it == commands_.end()) return false;
    commands_.erase(it);
    return true;
  }
  bool HasCommand(Command command) const {
    return std::find(commands_.begin(), commands_.end(), command) != commands_.end();
  }

 private:
  std::vector<PointerEvent> pointer_;
  std::vector<PointerEvent> taken_;
  std::vector<Command> commands_;
  SteerState steer_;
};

}  // namespace eng
