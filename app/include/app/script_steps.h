// Feeding a headless run's input script into the engine, frame by frame.
#pragma once

#include <cstdint>

#include "app/input_script.h"

namespace skyvolley {

class GameHost;
class KeyTable;

// Pushes the steps of `frame` into the host's input queue, where a window's events go too; keys
// and pad buttons go through `keys`, pressed and released. A tap on an object that is not on
// screen is logged and skipped.
void PlayScriptSteps(const InputScript& script, std::uint64_t frame, GameHost& host,
                     KeyTable& keys);

}  // namespace skyvolley
