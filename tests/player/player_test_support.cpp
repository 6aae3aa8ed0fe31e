#include "tests/player/player_test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "src/game/game_manager.h"

namespace player_test {

std::int64_t Event::Int(std::string_view key) const {
  for (const eng::EventField& f : fields) {
    if (f.key == key) {
      if (const auto* v = std::get_if<std::int64_t>(&f.value)) return *v;
    }
  }
  return -1;
}

std::string Event::Text(std::string_view key) const {
  for (const eng::EventField& f : fields) {
    if (f.key == key) {
      if (const auto* v = std::get_if<std::string>(&f.value)) return *v;
    }
  }
  return "";
}

World::World() {
  engine.SetService<eng::Prefs>(&prefs);
  engine.SetService<eng::Platform>(&platform);
  engine.SetService<eng::PhysicsWorld>(&physics);
  engine.AddSystem(physics);
  engine.SetEventListener([this](std::uint64_t frame, std::string_view name,
                                 const std::vector<eng::EventField>& fields) {
    events.push_back({frame, std::string(name), fields});
  });
}

void World::Load(std::string_view json) {
  std::vector<eng::Error> errors;
  auto scene = loader.ParseSceneText(json, "inline scene", errors);
  for (const eng::Error& e : errors) ADD_FAILURE() << e.Message();
  ASSERT_NE(scene, nullptr);
  engine.ReplaceScene(*scene, 1);
}

void World::LoadFile(const std::filesystem::path& relative) {
  std::vector<eng::Error> errors;
  auto scene = loader.LoadScene(relative, errors);
  for (const eng::Error& e : errors) ADD_FAILURE() << e.Message();
  ASSERT_NE(scene, nullptr);
  engine.ReplaceScene(*scene, 1);
}

void World::Frames(int count, float seconds) {
  for (int i = 0; i < count; ++i) engine.RunFrame(seconds);
}

void World::PressPlay() {
  Tovani::GameManager* controller = Tovani::FindGameManager(GetScene());
  ASSERT_NE(controller, nullptr);
  controller->PlayButton();
}

eng::SceneObject& World::Get(std::string_view name) {
  eng::SceneObject* object = GetScene().Find(name);
  // GoogleTest reports the exception as the test's failure.
  if (object == nullptr) throw std::runtime_error("no object named " + std::string(name));
  return *object;
}

int World::Count(std::string_view name) {
  int n = 0;
  for (eng::SceneObject* o : GetScene().Objects()) {
    if (o->Name() == name && !o->IsDestroying()) ++n;
  }
  return n;
}

std::vector<const Event*> World::EventsNamed(std::string_view name) const {
  std::vector<const Event*> out;
  for (const Event& e : events) {
    if (e.name == name) out.push_back(&e);
  }
  return out;
}

}  // namespace player_test
