// The program: checks its inputs, opens the window (or the headless display), puts the game
// together (GameHost) and runs its frames (RunFrames).
#pragma once

#include "app/options.h"

namespace skyvolley {

// Runs the program with parsed options; returns the process exit status.
int RunGame(const Options& options);

}  // namespace skyvolley
