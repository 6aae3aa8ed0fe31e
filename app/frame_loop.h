// The frame loop: window events, the script, one engine frame, screenshots, commands, pacing.
//
// A window draws and shows every frame. A headless run draws only the frames a --screenshot asks
// for and reads each back before the next frame starts; every other frame runs without drawing
// (logic, UI layout and events exactly the same), so nobody pays for pictures nobody sees and no
// drawing piles up in a software rasteriser's queue.
#pragma once

#include "app/input_script.h"
#include "app/options.h"

namespace eng {
class Display;
}

namespace skyvolley {

class GameHost;

// Runs frames until the window closes, the player leaves, --frames is reached, the bot is done or
// a run has been played for --max-seconds (said by a "run_limit" event).
// Returns 0, or 2 when a scene could not be loaded or a --screenshot could not be saved.
int RunFrames(const Options& options, const InputScript* script, eng::Display& display,
              GameHost& host);

}  // namespace skyvolley
