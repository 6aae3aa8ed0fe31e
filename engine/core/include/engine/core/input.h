// InputQueue: what the player did since the last frame, in the engine's own terms.
//
// The platform layer turns mouse and touch into pointer events; the app's key table turns keys and
// pad buttons into steering and commands; a headless input script pushes the same events. The UI's
// event system takes the pointer events at the start of each frame, so every source of input goes
// down one path.
#pragma once

#include <cstddef>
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

// What the player asked for; which key or button asks for it is the app's to say.
enum class Command {
  Back,              // close what is open, else go back or leave
  Submit,            // press the focused button, else the open panel's default button
  Pause,             // pause or resume
  ToggleFullscreen,  // a window or the whole screen
  Screenshot,        // save what the window shows
  FocusNext,         // move the focus ring to the next button in screen order
  FocusPrevious,     // ... to the previous one
  FocusLeft,         // ... to the nearest button that way
  FocusRight,
  FocusUp,
  FocusDown,
};

class InputQueue {
 public:
  // Room for a busy frame's events in both lists from the start, so a frame with more events
  // than any before it (two fingers, a lift and a new touch) does not reach for memory mid-run.
  InputQueue() {
    pointer_.reserve(kEventsAFrame);
    taken_.reserve(kEventsAFrame);
  }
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
  // The commands queued so far, oldest first, and taking one of them out.
  const std::vector<Command>& QueuedCommands() const { return commands_; }
  void DropCommand(std::size_t index) {
    commands_.erase(commands_.begin() + static_cast<std::ptrdiff_t>(index));
  }

 private:
  static constexpr std::size_t kEventsAFrame = 32;
  std::vector<PointerEvent> pointer_;
  std::vector<PointerEvent> taken_;
  std::vector<Command> commands_;
  SteerState steer_;
};

}  // namespace eng
