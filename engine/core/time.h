// Game time, advanced by the engine once per frame.
#pragma once

#include <cstdint>

namespace eng {

struct Time {
  static constexpr float kFixedDeltaTime = 0.02f;  // seconds per physics step

  float deltaTime = 0.0f;  // duration of the last frame, seconds of game time
  double time = 0.0;       // game time since the engine started, seconds
  std::uint64_t frameCount = 0;
  float timeScale = 1.0f;    // game seconds per real second
  int targetFrameRate = 60;  // frames per second the window paces itself to
  float fixedDeltaTime = kFixedDeltaTime;
};

}  // namespace eng
