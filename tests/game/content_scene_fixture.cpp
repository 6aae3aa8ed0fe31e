#include "tests/game/content_scene_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/registry.h"
#include "engine/core/scene.h"
#include "tests/support/inline_scene.h"

namespace game_test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

}  // namespace

const eng::ComponentRegistry& ContentRegistry() {
  static const eng::ComponentRegistry registry = skyvolley::BuildRegistry();
  return registry;
}

ContentGame::ContentGame()
    : loader(eng::test::SourceContentRoot(), ContentRegistry()), scenes(loader) {
  eng::Engine& engine = env.engine;
  engine.SetService(&input);
  engine.SetService<eng::Platform>(&screen);
  engine.SetService(&physics);
  engine.SetService(&ui);
  engine.SetService(&audio);
  engine.SetService(&report);
  engine.AddSystem(physics);
  engine.AddSystem(ui);
  engine.SetSceneSource(&scenes);
  engine.SetEventListener(
      [this](std::uint64_t, std::string_view name, const std::vector<eng::EventField>&) {
        events.emplace_back(name);
      });
}

ContentGame::~ContentGame() {
  env.engine.RemoveSystem(ui);
  env.engine.RemoveSystem(physics);
}

bool ContentGame::Load(int index) {
  auto blueprint = scenes.Prepare(index);
  EXPECT_NE(blueprint, nullptr) << "scene " << index << " has errors (see the log)";
  if (blueprint == nullptr) return false;
  env.engine.ReplaceScene(*blueprint, index);
  return true;
}

void ContentGame::Frame() {
  env.engine.RunFrame(kFrame);
}

eng::SceneObject* ContentGame::Find(std::string_view name) {
  eng::SceneObject* object = env.engine.GetScene().Find(name);
  EXPECT_NE(object, nullptr) << "no object named " << name;
  return object;
}

void ContentGame::Tap(std::string_view objectName) {
  eng::SceneObject* object = Find(objectName);
  if (object == nullptr) return;
  EXPECT_TRUE(ui.TapCentre(*object, input, 0)) << objectName << " is not on screen";
}

int ContentGame::EventCount(std::string_view name) const {
  return static_cast<int>(std::count(events.begin(), events.end(), name));
}

}  // namespace game_test
