// The program in a web page: the same options and game as the desktop's, with the browser's
// frame callback turning the frame loop instead of a loop that would block the page.
//
// The page (web/page.js) passes the options: --content and --data-dir name the packed content
// and the folder kept in the browser's storage; a scripted run (the web test) adds --seed,
// --script, --events, --bot and --screenshot and plays in fixed 1/60 s frames, as a headless
// run does.
#include <emscripten.h>

#include <iostream>
#include <memory>
#include <optional>
#include <string_view>

#include "app/game_app.h"
#include "app/options.h"
#include "engine/platform/web_page.h"

namespace {

// A scripted run (the web test's) replays a headless one: fixed frames, its summary printed.
bool Scripted(const skyvolley::Options& options) {
  return options.script.has_value() || options.bot.has_value() || options.autoplay;
}

void Frame(void* arg) {
  auto* run = static_cast<skyvolley::GameRun*>(arg);
  const double start = emscripten_get_now();
  const bool going = run->Loop().Step();
  eng::web::ReportFrameTime(emscripten_get_now() - start);
  eng::web::AfterFrame();
  if (going) return;
  emscripten_cancel_main_loop();
  const int status = run->Finish();
  eng::web::AfterFrame();
  eng::web::ReportExit(status);
  delete run;
}

}  // namespace

int main(int argc, char** argv) {
  const skyvolley::ParseResult parsed = skyvolley::ParseOptions(argc, argv);
  if (!parsed.options) {
    (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message;
    eng::web::ReportExit(parsed.exitCode);
    return parsed.exitCode;
  }
  // The run lives on past main(): the page's frame callbacks drive it until it ends.
  auto run = std::make_unique<skyvolley::GameRun>(*parsed.options);
  if (const std::optional<int> status = run->Start()) {
    eng::web::ReportExit(*status);
    return *status;
  }
  if (Scripted(*parsed.options)) {
    run->Loop().SetFixedStep(true);
    run->SetSummary(true);
  }
  eng::web::PauseWhenHidden();
  eng::web::ReportStarted();
  // 0 frames a second: the browser's own frame rate (requestAnimationFrame).
  emscripten_set_main_loop_arg(Frame, run.release(), 0, false);
  return 0;
}
