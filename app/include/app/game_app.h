// The program: checks its inputs, opens the window (or the headless display), puts the game
// together (GameHost) and runs its frames (FrameLoop).
#pragma once

#include <optional>

#include "app/frame_loop.h"
#include "app/game_host.h"
#include "app/options.h"
#include "app/run_inputs.h"
#include "app/session_log.h"
#include "engine/platform/display.h"

namespace skyvolley {

// One run of the program in three steps, for a caller that owns the frame loop (the browser's
// frame callback); RunGame is the three in a row.
//
//   GameRun run(options);
//   if (auto status = run.Start()) return *status;
//   while (run.Loop().Step()) {}
//   return run.Finish();
class GameRun {
 public:
  explicit GameRun(const Options& options);
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;
  ~GameRun();

  // Opens the inputs and the display, puts the game together and loads the boot scene. The exit
  // status when the program ends here (an error, --check-content), nullopt when frames follow.
  std::optional<int> Start();
  // The frames; only after a Start that returned nullopt.
  FrameLoop& Loop() { return *loop_; }
  GameHost& Host() { return *host_; }
  // After the last frame: keeps the window's state, prints a headless run's summary and checks
  // what was saved. Returns the exit status.
  int Finish();
  // Prints the summary line at the end as a headless run does (a scripted run in a page).
  void SetSummary(bool print) { printSummary_ = print; }

 private:
  Options options_;
  // First in, last out: the log file keeps what the game says until its very end.
  std::optional<SessionLog> log_;
  RunInputs inputs_;
  eng::Display display_;
  // Declared after the display: the host's renderer goes before the SDL renderer it draws with.
  std::optional<GameHost> host_;
  std::optional<FrameLoop> loop_;
  bool printSummary_ = false;
};

// Runs the program with parsed options; returns the process exit status.
int RunGame(const Options& options);

}  // namespace skyvolley
