#include "app/game_app.h"

#include <SDL.h>

#include <iostream>
#include <memory>
#include <optional>

#include "app/content_root.h"
#include "app/event_log.h"
#include "app/exit_checks.h"
#include "app/input_script.h"
#include "app/registry.h"
#include "app/summary.h"
#include "engine/audio/audio_system.h"
#include "engine/content/build_index_source.h"
#include "engine/content/check_content.h"
#include "engine/content/content_loader.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/display.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"
#include "src/game/game_manager.h"
#include "src/game/run_report.h"
#include "src/level/autoplay.h"

namespace skyvolley {
namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;
// A window that stalled (dragged, debugger) resumes without a burst of catch-up frames.
constexpr float kLongestFrame = 0.1f;

int CheckContentAndReport(const std::filesystem::path& root) {
  const eng::ComponentRegistry registry = BuildRegistry();
  const std::vector<std::string> errors = eng::CheckContent(root, registry);
  for (const std::string& e : errors) std::cerr << e << "\n";
  if (!errors.empty()) {
    std::cerr << "skyvolley: " << errors.size() << " content error(s)\n";
    return 2;
  }
  std::cout << "content: " << root.string() << " is valid\n";
  return 0;
}

Tovani::GameManager* FindController(eng::Engine& engine) {
  eng::SceneObject* object = engine.GetScene().FindFirstActiveWithTag("GameManager");
  return object == nullptr ? nullptr : object->GetComponent<Tovani::GameManager>();
}

// Feeds one frame's scripted steps into the same queue the window's events go to.
void PlayScriptSteps(const InputScript& script, std::uint64_t frame, eng::Engine& engine,
                     eng::UiSystem& ui, eng::InputQueue& input) {
  for (const ScriptStep& step : script.StepsAt(frame)) {
    using Action = ScriptStep::Action;
    using Type = eng::PointerEvent::Type;
    switch (step.action) {
      case Action::Tap: {
        eng::SceneObject* target = engine.GetScene().Find(step.target);
        std::optional<eng::ScreenRect> rect;
        if (target != nullptr) rect = ui.ScreenRectOf(*target);
        if (!rect) {
          eng::log::Get("app").warn("script frame {}: no object \"{}\" on screen to tap", frame,
                                    step.target);
          break;
        }
        const eng::Vec2 centre{rect->x + rect->w * 0.5f, rect->y + rect->h * 0.5f};
        input.Push({Type::Down, 0, centre});
        input.Push({Type::Up, 0, centre});
        break;
      }
      case Action::Down:
        input.Push({Type::Down, 0, step.position});
        break;
      case Action::Move:
        input.Push({Type::Move, 0, step.position});
        break;
      case Action::Up:
        input.Push({Type::Up, 0, step.position});
        break;
    }
  }
}

// Sleeps out what is left of the frame when vsync did not already wait for the display.
void PaceFrame(std::uint64_t frameStart, int targetFrameRate) {
  if (targetFrameRate <= 0) return;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
  const double left = 1.0 / targetFrameRate - elapsed;
  if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
}

// A new file in <data dir>/screenshots named after the time.
std::filesystem::path ScreenshotPath(const std::filesystem::path& dataDir) {
  const std::filesystem::path folder = dataDir / "screenshots";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return folder / ("skyvolley-" + std::to_string(SDL_GetTicks64()) + ".png");
}

}  // namespace

int RunGame(const Options& options) {
  const std::optional<std::filesystem::path> root = FindContentRoot(options.content);
  if (!root) {
    std::cerr << "skyvolley: no content folder found; pass --content DIR\n";
    return 2;
  }
  if (options.checkContent) return CheckContentAndReport(*root);

  std::optional<InputScript> script;
  if (options.script) {
    std::string error;
    script = InputScript::Load(*options.script, error);
    if (!script) {
      std::cerr << "skyvolley: " << error << "\n";
      return 2;
    }
  }
  EventLog events;
  if (options.events) {
    std::string error;
    if (!events.Open(*options.events, error)) {
      std::cerr << "skyvolley: " << error << "\n";
      return 2;
    }
  }

  eng::Display display;
  if (std::string error = display.Open({.headless = options.headless}); !error.empty()) {
    std::cerr << "skyvolley: " << error << "\n";
    if (!options.headless) {
      std::cerr
          << "For a run without a window: skyvolley --headless --frames 600 (or --autoplay)\n";
    }
    return options.headless ? 2 : 1;
  }

  const eng::ComponentRegistry registry = BuildRegistry();
  eng::ContentLoader loader(*root, registry);
  eng::BuildIndexSource scenes(loader);

  eng::Prefs prefs(options.dataDir.value_or(eng::Prefs::DefaultDataDir()));
  eng::InputQueue input;
  eng::Platform platform;
  eng::PhysicsWorld physics;
  eng::Renderer renderer(display.Renderer());
  eng::UiSystem ui;
  eng::AudioSystem audio({.headless = options.headless});
  Tovani::RunReport report;

  const std::uint64_t seed = options.seed.value_or(options.headless ? 1 : SDL_GetTicks64());
  eng::Engine engine(seed);
  engine.SetService(&prefs);
  engine.SetService(&input);
  engine.SetService(&platform);
  engine.SetService(&physics);
  engine.SetService(&renderer);
  engine.SetService(&ui);
  engine.SetService(&audio);
  engine.SetService(&report);
  // The bot's pointer events go out in the frame it decides on them, so it runs before the UI.
  std::optional<Tovani::Autoplay> bot;
  if (options.autoplay) {
    bot.emplace(seed);
    engine.AddSystem(*bot);
  }
  engine.AddSystem(physics);
  engine.AddSystem(renderer);
  engine.AddSystem(ui);
  engine.SetEventListener(
      [&events](std::uint64_t frame, std::string_view name,
                const std::vector<eng::EventField>& fields) { events.Write(frame, name, fields); });
  engine.SetSceneSource(&scenes);

  platform.SetScreenSize(renderer.ScreenSize());
  std::shared_ptr<const eng::Blueprint> boot = scenes.Prepare(0);
  if (boot == nullptr) {
    std::cerr << "skyvolley: the boot scene could not be loaded (see the log above)\n";
    return 2;
  }
  engine.ReplaceScene(*boot, 0);

  std::uint64_t lastTicks = SDL_GetPerformanceCounter();
  eng::WindowState window;
  bool running = true;
  int status = 0;
  while (running) {
    display.PumpEvents(input, window);
    if (window.quit) break;
    if (!options.headless && (window.minimized || !window.focused)) {
      // Paused and silent while the player is elsewhere; wait for the window system, not a spin.
      audio.SetMuted(true);
      SDL_WaitEventTimeout(nullptr, 250);
      lastTicks = SDL_GetPerformanceCounter();
      continue;
    }
    audio.SetMuted(false);
    platform.SetScreenSize(renderer.ScreenSize());

    const std::uint64_t frame = engine.GetTime().frameCount + 1;
    if (script) PlayScriptSteps(*script, frame, engine, ui, input);

    float dt = kHeadlessFrame;
    if (!options.headless) {
      const std::uint64_t now = SDL_GetPerformanceCounter();
      dt = static_cast<float>(static_cast<double>(now - lastTicks) /
                              static_cast<double>(SDL_GetPerformanceFrequency()));
      dt = std::min(dt, kLongestFrame);
      lastTicks = now;
    }
    engine.RunFrame(dt);

    for (const ScreenshotRequest& shot : options.screenshots) {
      std::string error;
      if (shot.frame == frame && !eng::SaveScreenshot(display.Renderer(), shot.file, &error)) {
        std::cerr << "skyvolley: --screenshot " << shot.frame << ":" << shot.file.string() << ": "
                  << error << "\n";
        status = 2;
      }
    }
    if (engine.FailedSceneLoads() > 0) {
      // The game cannot go on without its scene; the log above says what was wrong with it.
      std::cerr << "skyvolley: a scene could not be loaded (see the log above)\n";
      status = 2;
      running = false;
    }
    for (eng::Command command : input.TakeCommands()) {
      switch (command) {
        case eng::Command::Back: {
          const Tovani::GameManager* controller = FindController(engine);
          if (controller == nullptr || !controller->IsGameStarted()) running = false;
          break;
        }
        case eng::Command::ToggleFullscreen:
          display.ToggleFullscreen();
          break;
        case eng::Command::Screenshot:
          eng::SaveScreenshot(display.Renderer(), ScreenshotPath(prefs.File().parent_path()));
          break;
      }
    }
    display.Present();
    if (!options.headless) PaceFrame(lastTicks, engine.GetTime().targetFrameRate);
    if (options.frames && frame >= *options.frames) running = false;
    if (bot && bot->Finished()) running = false;
  }

  if (options.headless) {
    std::cout << SummaryLine(engine.GetTime().frameCount, report) << std::endl;
  }
  // A run that could not save what it did never ends as if it had.
  status =
      std::max(status, CheckWhatWasSaved(prefs, events, options.events.value_or(""), std::cerr));
  return status;
}

}  // namespace skyvolley
