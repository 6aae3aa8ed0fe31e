// Fixtures of the level tests: an engine with a fresh preference store, every component type the
// app registers, an inline scene, and the events the run emits.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/registry.h"
#include "engine/content/fields.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "tests/support/scoped_temp_dir.h"

namespace level_test {

struct Event {
  std::uint64_t frame = 0;
  std::string name;
  std::int64_t value = 0;  // the event's one integer field ("blocks", "hp"), 0 without one
};

class LevelWorld {
 public:
  explicit LevelWorld(std::uint64_t seed = 1);

  // Replaces the scene with the inline one; the test fails on any error of the text.
  void Load(std::string_view sceneJson);
  // One 1/60 s frame.
  void Frame();

  eng::Engine& GetEngine() { return engine_; }
  eng::Scene& GetScene() { return engine_.GetScene(); }
  eng::Prefs& GetPrefs() { return prefs_; }
  const eng::ComponentRegistry& Registry() const { return registry_; }
  // Live objects of that tag, or of that name, in creation order.
  std::vector<eng::SceneObject*> Tagged(std::string_view tag);
  std::vector<eng::SceneObject*> Named(std::string_view name);
  // The events of that name emitted so far.
  std::vector<Event> Events(std::string_view name) const;

 private:
  eng::test::ScopedTempDir dir_;
  eng::Prefs prefs_{dir_.Path()};
  eng::ComponentRegistry registry_ = skyvolley::BuildRegistry();
  eng::Engine engine_;
  std::shared_ptr<const eng::Blueprint> scene_;
  std::vector<Event> events_;
};

}  // namespace level_test
