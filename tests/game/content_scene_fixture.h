// The real content (content/build.json and its scenes) in an engine set up like a headless run
// of the app, without a window: preference store, input, platform, physics, UI and silent audio.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/content/build_index_source.h"
#include "engine/content/content_loader.h"
#include "engine/core/input.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/ui_system.h"
#include "src/game/run_report.h"
#include "tests/game/game_scene_fixture.h"
#include "tests/game/game_test_support.h"

namespace game_test {

// Every component type the app registers (skyvolley::BuildRegistry), built once.
const eng::ComponentRegistry& ContentRegistry();

class ContentGame {
 public:
  ContentGame();
  ~ContentGame();
  ContentGame(const ContentGame&) = delete;
  ContentGame& operator=(const ContentGame&) = delete;

  // Replaces the scene with build index `index` now; false (the test failed) if it has errors.
  bool Load(int index);
  void Frame();
  // Queues a tap (down and up) at the centre of the named object, delivered next frame.
  void Tap(std::string_view objectName);

  eng::Engine& Engine() { return env.engine; }
  eng::Prefs& Prefs() { return env.prefs; }
  const Tovani::RunReport& Report() const { return report; }
  eng::AudioSystem& Audio() { return audio; }
  eng::UiSystem& Ui() { return ui; }
  // The first object of that name; fails the test and returns nullptr when there is none.
  eng::SceneObject* Find(std::string_view name);
  // How often an event of that name was emitted.
  int EventCount(std::string_view name) const;

  std::vector<std::string> events;

 private:
  eng::ContentLoader loader;
  eng::BuildIndexSource scenes;
  EngineWithPrefs env;
  PortraitScreen screen;
  eng::InputQueue input;
  eng::PhysicsWorld physics;
  eng::UiSystem ui;
  eng::AudioSystem audio{{.headless = true}};
  Tovani::RunReport report;
};

}  // namespace game_test
