// An inline game scene for the controller and widget tests: a controller wired to a background,
// a cannon, a score label, the badge, Replay and a store screen; the six status widgets; and two
// recording listeners, one registered twice. Sprites come from the real content/art.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/content/fields.h"
#include "engine/platform/platform.h"
#include "src/game/game_manager.h"
#include "src/game/igame_notifier.h"
#include "tests/game/game_test_support.h"

namespace game_test {

// Writes "<object>:start" / "<object>:end" to the log of the running fixture. Registers
// `registrations` times when its object first becomes active; shows `showOnStart` (if set) when
// it hears the start, so a test can see which listeners came after it.
class RecordingListener : public eng::Component, public Tovani::IGameNotifier {
 public:
  static void Describe(eng::Fields<RecordingListener>& f) {
    f("registrations", &RecordingListener::registrations);
  }
  void OnStart() override;
  void OnGameStart() override;
  void OnGameEnd() override;

  int registrations = 1;
  eng::Ref<eng::SceneObject> showOnStart;
  static inline std::vector<std::string>* log = nullptr;
};

// A Platform whose screen is 1080 x 1920 pixels.
class PortraitScreen : public eng::Platform {
 public:
  eng::Vec2 ScreenSize() const override { return {1080.0f, 1920.0f}; }
};

struct SceneOptions {
  bool withData = true;
  std::string controllerTag = "GameManager";
};

// The app's component types (skyvolley::BuildRegistry) and the test's RecordingListener.
const eng::ComponentRegistry& TestRegistry();

// The scene text of the fixture.
std::string GameSceneJson(const SceneOptions& options = {});

// Parses a scene against TestRegistry with content/ as the root; fails the test on errors.
std::shared_ptr<const eng::Blueprint> ParseScene(std::string_view json);

class GameScene {
 public:
  GameScene();
  ~GameScene();
  GameScene(const GameScene&) = delete;
  GameScene& operator=(const GameScene&) = delete;

  // Builds the scene (seed the store first: the controller reads it before its first frame).
  void Load(const SceneOptions& options = {});
  void Frame();
  // Presses Play on the controller and runs the frame in which the run starts.
  void StartRun();

  eng::Prefs& Prefs() { return env.prefs; }
  eng::Engine& Engine() { return env.engine; }
  // The object at a path of names from the roots ("Canvas/ScoreText"); fails the test if absent.
  eng::SceneObject& At(std::string_view path);
  Tovani::GameManager& Controller();
  eng::Animator& AnimatorAt(std::string_view path);

  // Names of the events emitted so far, with their fields: "run_end score=3 cash=3 record=3".
  std::vector<std::string> events;
  // What the recording listeners heard.
  std::vector<std::string> heard;

 private:
  EngineWithPrefs env;
  PortraitScreen screen;
};

}  // namespace game_test
