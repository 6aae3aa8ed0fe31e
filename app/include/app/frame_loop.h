// The frame loop: window events, the script, one engine frame, screenshots, commands, pacing.
//
// A window draws and shows every frame. A headless run draws only the frames a --screenshot asks
// for and reads each back before the next frame starts; every other frame runs without drawing
// (logic, UI layout and events exactly the same), so nobody pays for pictures nobody sees and no
// drawing piles up in a software rasteriser's queue.
#pragma once

#include <cstdint>

#include "app/input_script.h"
#include "app/key_table.h"
#include "app/options.h"
#include "app/screenshot_key.h"
#include "engine/platform/display.h"

namespace skyvolley {

class GameHost;

// The loop one frame at a time, for a caller that owns the loop (the browser's frame callback).
class FrameLoop {
 public:
  // All four must outlive the loop.
  FrameLoop(const Options& options, const InputScript* script, eng::Display& display,
            GameHost& host);
  // One turn: a frame, or a wait when a still picture is shown. False once the run is over.
  bool Step();
  // After the last Step: 0, or 2 when a scene could not be loaded or a --screenshot could not be
  // saved or was of a frame the run never reached.
  int Finish();
  // Every frame advances by 1/60 s whatever the clock says, as in a headless run (a scripted
  // run in a window then replays a headless one frame for frame).
  void SetFixedStep(bool fixed) { fixedStep_ = fixed; }

 private:
  void WaitForEvents();

  const Options& options_;
  const InputScript* script_;
  eng::Display& display_;
  GameHost& host_;
  std::uint64_t lastTicks_;
  eng::WindowState window_;
  KeyTable keys_;
  ScreenshotKey screenshots_;
  bool stillShown_ = false;  // the still picture of a paused or background window is on screen
  bool fixedStep_ = false;
  int status_ = 0;
};

// Runs frames until the window closes, the player leaves, --frames is reached, the bot is done or
// a run has been played for --max-seconds (said by a "run_limit" event).
// Returns 0, or 2 when a scene could not be loaded or a --screenshot could not be saved.
int RunFrames(const Options& options, const InputScript* script, eng::Display& display,
              GameHost& host);

}  // namespace skyvolley
