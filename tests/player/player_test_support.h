// Fixtures of the player suites: a headless engine with physics, a scratch preference store, a
// platform with a 1080 x 1920 screen, the game's components, and scenes written inline as JSON
// against the real content folder (its templates and art).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/registry.h"
#include "engine/content/content_loader.h"
#include "engine/content/fields.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"
#include "tests/support/inline_scene.h"
#include "tests/support/scoped_temp_dir.h"

namespace player_test {

inline constexpr float kFrame = 1.0f / 60.0f;

// A screen of a fixed size and a vibration motor that only counts.
class TestPlatform : public eng::Platform {
 public:
  eng::Vec2 ScreenSize() const override { return screen; }
  void Vibrate(int milliseconds) override { vibrations.push_back(milliseconds); }

  eng::Vec2 screen{1080.0f, 1920.0f};
  std::vector<int> vibrations;
};

// One game event as the engine emitted it.
struct Event {
  std::uint64_t frame;
  std::string name;
  std::vector<eng::EventField> fields;

  // The integer field `key`, or -1.
  std::int64_t Int(std::string_view key) const;
  // The string field `key`, or "".
  std::string Text(std::string_view key) const;
};

class World {
 public:
  World();
  // Loads the scene from inline JSON (templates and art from the real content folder) and makes
  // it the engine's scene; a file error fails the test.
  void Load(std::string_view json);
  // Loads a scene file of the content folder ("scenes/game.json").
  void LoadFile(const std::filesystem::path& relative);
  // Runs `count` frames of 1/60 s (or `seconds` each).
  void Frames(int count, float seconds = kFrame);
  // Presses Play on the scene's controller; the run starts in the next frame.
  void PressPlay();

  // The first live object of that name; throws (failing the test) when there is none.
  eng::SceneObject& Get(std::string_view name);
  // How many live objects carry the name.
  int Count(std::string_view name);
  std::vector<const Event*> EventsNamed(std::string_view name) const;

  eng::Scene& GetScene() { return engine.GetScene(); }

  eng::test::ScopedTempDir dir;
  eng::Prefs prefs{dir.Path()};
  TestPlatform platform;
  std::vector<Event> events;
  eng::ComponentRegistry registry = skyvolley::BuildRegistry();
  eng::ContentLoader loader{eng::test::SourceContentRoot(), registry};
  eng::PhysicsWorld physics;
  eng::Engine engine;
};

}  // namespace player_test
