// HeadlessGame: the real content in an engine wired as the app wires an autoplay run, minus the
// window, the renderer and the sound device: preference store, input, a 540 x 960 screen,
// physics, UI, the run report and the bot (before the UI, as in the app).
//
//   eng::test::HeadlessGame game(eng::test::SourceContentRoot(), dataDir, seed);
//   game.engine.ReplaceScene(*game.scenes.Prepare(0), 0);
//   while (!game.bot.Finished()) game.engine.RunFrame(1.0f / 60.0f);
//
// Header-only, so that bench/ shares it without linking the test libraries (GoogleTest).
#pragma once

#include <cstdint>
#include <filesystem>

#include "app/registry.h"
#include "engine/content/build_index_source.h"
#include "engine/content/content_loader.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui_system.h"
#include "src/autoplay/autoplay.h"
#include "src/game/run_report.h"

namespace eng::test {

// A phone-sized screen with nothing to vibrate.
class QuietPlatform : public Platform {
 public:
  QuietPlatform() { SetScreenSize({540.0f, 960.0f}); }
  void Vibrate(int) override {}
};

// The engine is declared after the services it is given, so it is destroyed before them.
struct HeadlessGame {
  // Content from `contentRoot`, the store in `dataDir`; `seed` seeds both the engine and the bot.
  HeadlessGame(const std::filesystem::path& contentRoot, const std::filesystem::path& dataDir,
               std::uint64_t seed)
      : loader(contentRoot, registry), prefs(dataDir), engine(seed), bot(seed) {
    engine.SetService(&prefs);
    engine.SetService(&input);
    engine.SetService<Platform>(&platform);
    engine.SetService(&physics);
    engine.SetService(&ui);
    engine.SetService(&report);
    engine.AddSystem(bot);
    engine.AddSystem(physics);
    engine.AddSystem(ui);
    engine.SetSceneSource(&scenes);
  }
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  ComponentRegistry registry = skyvolley::BuildRegistry();
  ContentLoader loader;
  BuildIndexSource scenes{loader};
  Prefs prefs;
  InputQueue input;
  QuietPlatform platform;
  PhysicsWorld physics;
  UiSystem ui;
  Tovani::RunReport report;
  Engine engine;
  Tovani::Autoplay bot;
};

}  // namespace eng::test
