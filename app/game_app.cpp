#include "app/game_app.h"

#include <algorithm>
#include <iostream>
#include <optional>

#include "app/app_name.h"
#include "app/content_root.h"
#include "app/exit_checks.h"
#include "app/frame_loop.h"
#include "app/game_host.h"
#include "app/registry.h"
#include "app/run_inputs.h"
#include "app/session_log.h"
#include "app/summary.h"
#include "app/version.h"
#include "app/window_state.h"
#include "engine/content/check_content.h"
#include "engine/core/log.h"
#include "engine/platform/display.h"
#include "engine/platform/system_clock.h"
#include "engine/prefs/prefs.h"
#include "engine/render/render_libraries.h"
#include "engine/render/text.h"
#include "src/game/data.h"

namespace skyvolley {
namespace {

int CheckContentAndReport(const std::filesystem::path& root) {
  const eng::ComponentRegistry registry = BuildRegistry();
  const std::vector<eng::Error> errors = eng::CheckContent(root, registry);
  for (const eng::Error& e : errors) std::cerr << e.Message() << "\n";
  if (!errors.empty()) {
    std::cerr << "skyvolley: " << errors.size() << " content error(s)\n";
    return 2;
  }
  std::cout << "content: " << root.string() << " is valid\n";
  return 0;
}

// A window run is seeded from the clock unless told; a headless one replays with seed 1.
GameHostConfig HostConfig(const Options& options, const std::filesystem::path& root,
                          const std::filesystem::path& dataDir, const eng::Display& display) {
  return {.contentRoot = root,
          .dataDir = dataDir,
          .seed = options.seed.value_or(options.headless ? 1 : eng::MillisecondsSinceStart()),
          .autoplay = options.autoplay || options.bot.has_value(),
          .strategy = options.bot.value_or(Tovani::BotStrategy::Crash),
          .renderer = display.Renderer(),
          .headless = options.headless};
}

}  // namespace

GameRun::GameRun(const Options& options) : options_(options), printSummary_(options.headless) {}

GameRun::~GameRun() = default;

std::optional<int> GameRun::Start() {
  const Options& options = options_;
  const std::optional<std::filesystem::path> root = FindContentRoot(options.content);
  if (!root) {
    std::cerr << "skyvolley: no content folder found; pass --content DIR\n";
    return 2;
  }
  if (options.checkContent) return CheckContentAndReport(*root);
  const std::filesystem::path dataDir =
      options.dataDir.value_or(eng::Prefs::DefaultDataDir(kDataFolderName));
  if (const eng::Result<> opened = inputs_.Open(options, eng::Prefs::FileIn(dataDir), *root);
      !opened) {
    std::cerr << "skyvolley: " << opened.Error().Message() << "\n";
    return 2;
  }
  log_.emplace(dataDir, options.verbose);

  eng::DisplayOptions shape{.headless = options.headless, .title = kWindowTitle, .appId = kAppId};
  if (options.window) {
    shape.width = options.window->width;
    shape.height = options.window->height;
  }
  if (const eng::Result<> opened = display_.Open(shape); !opened) {
    std::cerr << "skyvolley: " << opened.Error().Message() << "\n";
    if (!options.headless) {
      std::cerr
          << "For a run without a window: skyvolley --headless --frames 600 (or --autoplay)\n";
    }
    return options.headless ? 2 : 1;
  }
  // The font search and the loading of the picture and text libraries run while the renderer
  // starts rather than inside the first picture. Not sooner: starting the video system may fork
  // a helper (D-Bus autolaunch), and a fork while a worker thread holds a lock can leave the
  // child deadlocked before it execs, and us waiting. A headless run draws only the frames it
  // takes screenshots of: without any it never needs the libraries.
  eng::GameFontFile();
  if (!options.headless || !options.screenshots.empty()) eng::PreloadRenderLibraries();
  GameHost& host = host_.emplace(HostConfig(options, *root, dataDir, display_));
  host.Engine().SetEventListener([this](std::uint64_t frame, std::string_view name,
                                        const std::vector<eng::EventField>& fields) {
    inputs_.events.Write(frame, name, fields);
  });
  if (options.upgradeLevels) {
    host.Prefs().SetFloat(Tovani::Data::_shootingLevel, options.upgradeLevels->speed);
    host.Prefs().SetInt(Tovani::Data::_powerLevel, options.upgradeLevels->power);
  }
#ifdef __EMSCRIPTEN__
  // The page sizes the canvas (the viewport, at the device's pixel ratio): nothing to place.
#else
  if (!options.headless) {
    // --window asks for a size this once; otherwise the window comes back as it was left.
    eng::StoredWindow wanted = ReadWindowState(host.Prefs());
    if (options.window) {
      wanted.width = options.window->width;
      wanted.height = options.window->height;
      wanted.x.reset();
      wanted.y.reset();
    }
    // The icon is there before the window shows: a dock reads it when the window maps.
    if (const eng::Result<> icon = display_.SetIcon((*root / "art" / "app_icon.svg").string());
        !icon) {
      eng::log::Get("platform").warn("{}", icon.Error().Message());
    }
    display_.Place(eng::PlaceWindow(wanted, display_.UsableDisplays()));
  }
#endif
  if (const eng::Result<> loaded = host.LoadBootScene(); !loaded) {
    std::cerr << "skyvolley: " << loaded.Error().Message() << "\n";
    return 2;
  }
  loop_.emplace(options, inputs_.script ? &*inputs_.script : nullptr, display_, host);
  return std::nullopt;
}

int GameRun::Finish() {
  const Options& options = options_;
  GameHost& host = *host_;
  int status = loop_->Finish();
#ifndef __EMSCRIPTEN__
  if (!options.headless) WriteWindowState(host.Prefs(), display_.Current());
#endif
  if (printSummary_) {
    SummaryInputs summary{.frames = host.Engine().GetTime().frameCount,
                          .now = host.Engine().GetTime().time,
                          .limit = options.maxSeconds,
                          .bot = std::nullopt};
    if (options.bot) summary.bot = std::string(Tovani::BotStrategyName(*options.bot));
    std::cout << SummaryLine(summary, host.Report()) << std::endl;
  }
  // A run that could not save what it did never ends as if it had.
  status = std::max(status, CheckWhatWasSaved(host.Prefs(), inputs_.events,
                                              options.events.value_or(""), std::cerr));
  return status;
}

int RunGame(const Options& options) {
  GameRun run(options);
  if (const std::optional<int> status = run.Start()) return *status;
  while (run.Loop().Step()) {
  }
  return run.Finish();
}

}  // namespace skyvolley
