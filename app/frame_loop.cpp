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

// Sleeps out what is left of the frame when vsync did not already wait for the display.
void PaceFrame(std::uint64_t frameStart, int targetFrameRate) {
  if (targetFrameRate <= 0) return;
  const double elapsed = eng::SecondsBetween(frameStart, eng::ClockNow());
  const double left = 1.0 / targetFrameRate - elapsed;
  if (left > 0.001) eng::SleepMilliseconds(static_cast<std::uint32_t>(left * 1000.0));
}

bool ScreenshotDue(const Options& options, std::uint64_t frame) {
  return std::any_of(options.screenshots.begin(), options.screenshots.end(),
                     [frame](const ScreenshotRequest& shot) { return shot.frame == frame; });
}

// Saves the screenshots of `frame`; reading the picture back also finishes its drawing. False
// when one could not be saved (said on stderr).
bool SaveScreenshots(const Options& options, std::uint64_t frame, eng::Display& display) {
  bool saved = true;
  for (const ScreenshotRequest& shot : options.screenshots) {
    std::string error;
    if (shot.frame == frame && !eng::SaveScreenshot(display.Renderer(), shot.file, &error)) {
      std::cerr << "skyvolley: --screenshot " << shot.frame << ":" << shot.file.string() << ": "
                << error << "\n";
      saved = false;
    }
  }
  return saved;
}

}  // namespace

int RunFrames(const Options& options, const InputScript* script, eng::Display& display,
              GameHost& host) {
  eng::Engine& engine = host.Engine();
  std::uint64_t lastTicks = eng::ClockNow();
  eng::WindowState window;
  KeyTable keys;
  ScreenshotKey screenshots(host.Prefs().File().parent_path() / "screenshots");
  bool stillShown = false;  // the still picture of a paused or background window is on screen
  int status = 0;
  for (bool running = true; running;) {
    PumpInput(display, keys, host.Input(), window);
    if (window.quit) break;
    // A headless run has no player to go elsewhere.
    FollowWindow(host, options.headless ? eng::WindowState{} : window);
    if (!options.headless && window.minimized) {
      // Nothing to show: wait for the window system, not a spin.
      eng::WaitForWindowEvent(250);
      lastTicks = eng::ClockNow();
      continue;
    }
    // A paused run or a window in the background shows a still picture: once it is on screen,
    // it is drawn again only when something arrives (a key, the pointer, the window system).
    const bool still = !options.headless && (engine.Paused() || !window.focused);
    if (still && stillShown && !window.anyEvent && screenshots.ToastTitle().empty()) {
      eng::WaitForWindowEvent(250);
      lastTicks = eng::ClockNow();
      continue;
    }
    stillShown = still;

    const std::uint64_t frame = engine.GetTime().frameCount + 1;
    if (script != nullptr) PlayScriptSteps(*script, frame, host, keys);

    // A window's frame is the time it took; the engine drops what a stall adds beyond
    // Time::kLongestFrame.
    float dt = kHeadlessFrame;
    if (!options.headless) {
      const std::uint64_t now = eng::ClockNow();
      dt = static_cast<float>(eng::SecondsBetween(lastTicks, now));
      lastTicks = now;
    }
    const bool draw = !options.headless || ScreenshotDue(options, frame);
    host.RunFrame(dt, draw ? eng::FrameDraw::Draw : eng::FrameDraw::Skip);

    if (draw && !SaveScreenshots(options, frame, display)) status = 2;
    if (engine.FailedSceneLoads() > 0) {
      // The game cannot go on without its scene; the log above says what was wrong with it.
      std::cerr << "skyvolley: a scene could not be loaded (see the log above)\n";
      status = 2;
      running = false;
    }
    if (!RunCommands(host, display, screenshots)) running = false;
    FollowWindow(host, options.headless ? eng::WindowState{} : window);  // a pause key mutes now
    if (!options.headless) {
      if (host.Renderer() != nullptr) screenshots.DrawToast(*host.Renderer(), dt);
      display.Present();
      PaceFrame(lastTicks, engine.GetTime().targetFrameRate);
    }
    if (options.frames && frame >= *options.frames) running = false;
    if (host.Bot() != nullptr && host.Bot()->Finished()) running = false;
    if (PastLimit(host.Report(), engine.GetTime().time, options.maxSeconds)) {
      engine.EmitEvent("run_limit", {{"seconds", *options.maxSeconds}});
      running = false;
    }
  }
  // A screenshot of a frame the run never reached (an --autoplay run that ended sooner, a window
  // closed first) was not taken, and a run that did not take it has not done what it was asked.
  const std::uint64_t lastFrame = engine.GetTime().frameCount;
  for (const ScreenshotRequest& shot : options.screenshots) {
    if (shot.frame > lastFrame) {
      std::cerr << "skyvolley: --screenshot " << shot.frame << ":" << shot.file.string()
                << ": the run ended at frame " << lastFrame << ", so it was not taken\n";
      status = 2;
    }
  }
  return status;
}

}  // namespace skyvolley
