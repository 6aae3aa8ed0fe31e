/*
 * Runs a complete engine for level tests: the constructor hands it the preference store and
 * records each event it emits, Load puts a scene in, and Frame moves time on. The queries then
 * filter the scene's objects or the recorded events by tag or name.
 */
#include "tests/level/level_world.h"

#include <variant>

#include "tests/support/inline_scene.h"

namespace level_test {

LevelWorld::LevelWorld(std::uint64_t seed) : engine_(seed) {
  engine_.SetService<eng::Prefs>(&prefs_);
  // The listener captures this object's address, so a LevelWorld has to stay where it was built.
  engine_.SetEventListener([this](std::uint64_t frame, std::string_view name,
                                  const std::vector<eng::EventField>& fields) {
    Event event{frame, std::string(name), 0};
    for (const eng::EventField& field : fields) {
      // Non-integer fields are skipped; with several integer fields the last one wins.
      if (const auto* value = std::get_if<std::int64_t>(&field.value)) event.value = *value;
    }
    events_.push_back(std::move(event));
  });
}

void LevelWorld::Load(std::string_view sceneJson) {
  scene_ = eng::test::SceneFromJson(engine_, registry_, sceneJson);
}

void LevelWorld::Frame() {
  engine_.RunFrame(1.0f / 60.0f);
}

std::vector<eng::SceneObject*> LevelWorld::Tagged(std::string_view tag) {
  std::vector<eng::SceneObject*> out;
  for (eng::SceneObject* object : GetScene().Objects()) {
    // An object already marked for destruction counts as gone, even while the scene still lists
    // it.
    if (object->CompareTag(tag) && !object->IsDestroying()) out.push_back(object);
  }
  return out;
}

std::vector<eng::SceneObject*> LevelWorld::Named(std::string_view name) {
  std::vector<eng::SceneObject*> out;
  for (eng::SceneObject* object : GetScene().Objects()) {
    if (object->Name() == name && !object->IsDestroying()) out.push_back(object);
  }
  return out;
}

std::vector<Event> LevelWorld::Events(std::string_view name) const {
  std::vector<Event> out;
  for (const Event& event : events_) {
    if (event.name == name) out.push_back(event);
  }
  return out;
}

}  // namespace level_test
