// Feeding a headless run's input script into the engine, frame by frame.
#pragma once

#include <cstdint>

#include "app/input_script.h"

namespace skyvolley {

class GameHost;

// Pushes the steps of `frame` into the host's input queue, where a window's events go too. A tap
// on an object that is not on screen is logged and skipped.
void PlayScriptSteps(const InputScript& script, std::uint64_t frame, GameHost& host);

}  // namespace skyvolley
