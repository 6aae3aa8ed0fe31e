// The game put together: the engine, its systems and services, the content and the game's
// components, driven frame by frame in a window or headless.
#pragma once

#include "app/options.h"

namespace skyvolley {

// Runs the program with parsed options; returns the process exit status.
int RunGame(const Options& options);

}  // namespace skyvolley
