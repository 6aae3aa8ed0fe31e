// The real game scene for the menu tests: objects by path, label texts, animation switches.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "tests/game/content_scene_fixture.h"

namespace progression_test {

constexpr int kGameScene = 1;

// The object at "First/Child/Grandchild", the first name found anywhere in the scene; fails the
// test (and returns the first one found) when a step is missing.
inline eng::SceneObject& At(game_test::ContentGame& game, std::string_view path) {
  const auto slash = path.find('/');
  eng::SceneObject* object = game.Find(path.substr(0, slash));
  std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
  while (object != nullptr && !rest.empty()) {
    const auto next = rest.find('/');
    eng::SceneObject* child = object->FindChild(rest.substr(0, next));
    EXPECT_NE(child, nullptr) << "no " << rest.substr(0, next) << " under " << object->Name();
    if (child == nullptr) break;
    object = child;
    rest = next == std::string_view::npos ? "" : rest.substr(next + 1);
  }
  if (object == nullptr) throw std::runtime_error("no object " + std::string(path));
  return *object;
}

inline std::string Text(game_test::ContentGame& game, std::string_view path) {
  return At(game, path).GetComponent<eng::Label>()->Text();
}

inline bool Animating(game_test::ContentGame& game, std::string_view path) {
  return At(game, path).GetComponent<eng::Animator>()->Enabled();
}

inline bool Interactable(game_test::ContentGame& game, std::string_view path) {
  return At(game, path).GetComponent<eng::Button>()->IsInteractable();
}

// The game scene loaded and past its first frame.
inline void LoadMenu(game_test::ContentGame& game) {
  ASSERT_TRUE(game.Load(kGameScene));
  game.Frame();
}

}  // namespace progression_test
