// Game time, advanced by the engine once per frame.
#pragma once

#include <cstdint>

namespace eng {

struct Time {
  static constexpr float kFixedDeltaTime = 0.02f;  // seconds per physics step
  // The most game time one frame advances: after a stall (a dragged window, a debugger) the game
  // resumes where it was instead of catching up in a burst, so a frame runs at most
  // kLongestFrame / kFixedDeltaTime = 5 physics steps. The engine's only stall rule.
  static constexpr float kLongestFrame = 0.1f;

  float deltaTime = 0.0f;  // duration of the last frame, seconds of game time (<= kLongestFrame)
  double time = 0.0;       // game time since the engine started, seconds
  std::uint64_t frameCount = 0;
  float timeScale = 1.0f;    // game seconds per real second
  int targetFrameRate = 60;  // frames per second the window paces itself to
  float fixedDeltaTime = kFixedDeltaTime;
};

}  // namespace eng
