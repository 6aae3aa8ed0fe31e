#include "app/frame_loop.h"

#include <algorithm>
#include <iostream>
#include <string>

#include "app/commands.h"
#include "app/game_host.h"
#include "app/key_table.h"
#include "app/screenshot_key.h"
#include "app/script_steps.h"
#include "app/summary.h"
#include "engine/platform/display.h"
#include "engine/platform/system_clock.h"

namespace skyvolley {
namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

#ifndef __EMSCRIPTEN__
// Sleeps out what is left of the frame when vsync did not already wait for the display.
void PaceFrame(std::uint64_t frameStart, int targetFrameRate) {
  if (targetFrameRate <= 0) return;
  const double elapsed = eng::SecondsBetween(frameStart, eng::ClockNow());
  const double left = 1.0 / targetFrameRate - elapsed;
  if (left > 0.001) eng::SleepMilliseconds(static_cast<std::uint32_t>(left * 1000.0));
}
#endif

bool ScreenshotDue(const Options& options, std::uint64_t frame) {
  return std::any_of(options.screenshots.begin(), options.screenshots.end(),
                     [frame](const ScreenshotRequest& shot) { return shot.frame == frame; });
}

// Saves the screenshots of `frame`; reading the picture back also finishes its drawing. False
// when one could not be saved (said on stderr).
bool SaveScreenshots(const Options& options, std::uint64_t frame, eng::Display& display) {
  bool saved = true;
  for (const ScreenshotRequest& shot : options.screenshots) {
    if (shot.frame != frame) continue;
    if (const eng::Result<> written = eng::SaveScreenshot(display.Renderer(), shot.file);
        !written) {
      std::cerr << "skyvolley: --screenshot " << shot.frame << ":" << shot.file.string() << ": "
                << written.Error().Message() << "\n";
      saved = false;
    }
  }
  return saved;
}

}  // namespace

FrameLoop::FrameLoop(const Options& options, const InputScript* script, eng::Display& display,
                     GameHost& host)
    : options_(options),
      script_(script),
      display_(display),
      host_(host),
      lastTicks_(eng::ClockNow()),
      screenshots_(host.Prefs().File().parent_path() / "screenshots") {}

void FrameLoop::WaitForEvents() {
#ifdef __EMSCRIPTEN__
  // The page's next frame callback is the wait: nothing may block the browser's thread.
#else
  eng::WaitForWindowEvent(250);
#endif
  lastTicks_ = eng::ClockNow();
}

bool FrameLoop::Step() {
  eng::Engine& engine = host_.Engine();
  PumpInput(display_, keys_, host_.Input(), window_);
  if (window_.quit) return false;
  // A headless run has no player to go elsewhere.
  FollowWindow(host_, options_.headless ? eng::WindowState{} : window_);
  if (!options_.headless && window_.minimized) {
    // Nothing to show: wait for the window system, not a spin.
    WaitForEvents();
    return true;
  }
  // A paused run or a window in the background shows a still picture: once it is on screen,
  // it is drawn again only when something arrives (a key, the pointer, the window system).
  const bool still = !options_.headless && (engine.Paused() || !window_.focused);
  if (still && stillShown_ && !window_.anyEvent && screenshots_.ToastTitle().empty()) {
    WaitForEvents();
    return true;
  }
  stillShown_ = still;

  const std::uint64_t frame = engine.GetTime().frameCount + 1;
  if (script_ != nullptr) PlayScriptSteps(*script_, frame, host_, keys_);

  // A window's frame is the time it took; the engine drops what a stall adds beyond
  // Time::kLongestFrame.
  float dt = kHeadlessFrame;
  if (!options_.headless) {
    const std::uint64_t now = eng::ClockNow();
    dt = static_cast<float>(eng::SecondsBetween(lastTicks_, now));
    lastTicks_ = now;
  }
  if (fixedStep_) dt = kHeadlessFrame;
  const bool draw = !options_.headless || ScreenshotDue(options_, frame);
  host_.RunFrame(dt, draw ? eng::FrameDraw::Draw : eng::FrameDraw::Skip);

  bool running = true;
  if (draw && !SaveScreenshots(options_, frame, display_)) status_ = 2;
  if (engine.FailedSceneLoads() > 0) {
    // The game cannot go on without its scene; the log above says what was wrong with it.
    std::cerr << "skyvolley: a scene could not be loaded (see the log above)\n";
    status_ = 2;
    running = false;
  }
  if (!RunCommands(host_, display_, screenshots_)) running = false;
  FollowWindow(host_, options_.headless ? eng::WindowState{} : window_);  // a pause key mutes now
  if (!options_.headless) {
    if (host_.Renderer() != nullptr) screenshots_.DrawToast(*host_.Renderer(), dt);
    display_.Present();
    host_.Audio().OpenDevice();  // once the first frame is shown
#ifndef __EMSCRIPTEN__
    PaceFrame(lastTicks_, engine.GetTime().targetFrameRate);  // the browser paces its frames
#endif
  }
  if (options_.frames && frame >= *options_.frames) running = false;
  if (host_.Bot() != nullptr && host_.Bot()->Finished()) running = false;
  if (PastLimit(host_.Report(), engine.GetTime().time, options_.maxSeconds)) {
    engine.EmitEvent("run_limit", {{"seconds", *options_.maxSeconds}});
    running = false;
  }
  return running;
}

int FrameLoop::Finish() {
  // A screenshot of a frame the run never reached (an --autoplay run that ended sooner, a window
  // closed first) was not taken, and a run that did not take it has not done what it was asked.
  const std::uint64_t lastFrame = host_.Engine().GetTime().frameCount;
  for (const ScreenshotRequest& shot : options_.screenshots) {
    if (shot.frame > lastFrame) {
      std::cerr << "skyvolley: --screenshot " << shot.frame << ":" << shot.file.string()
                << ": the run ended at frame " << lastFrame << ", so it was not taken\n";
      status_ = 2;
    }
  }
  return status_;
}

int RunFrames(const Options& options, const InputScript* script, eng::Display& display,
              GameHost& host) {
  FrameLoop loop(options, script, display, host);
  while (loop.Step()) {
  }
  return loop.Finish();
}

}  // namespace skyvolley
