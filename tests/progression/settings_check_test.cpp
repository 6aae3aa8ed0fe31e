// The settings group is checked as the scene is built: an entry without a toggle is reported with
// its index and takes no part.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "src/ui/ui_settings_button.h"
#include "tests/game/game_scene_fixture.h"
#include "tests/game/game_test_support.h"
#include "tests/support/inline_scene.h"

namespace {

TEST(SettingsButton, AGroupEntryWithoutAToggleIsReportedByIndexAndSkipped) {
  game_test::EngineWithPrefs env;
  eng::log::CaptureLog log;
  const char* const toggle = R"({"type": "Animator", "controller": {"parameters": ["IsShown"],
      "defaultState": "S", "states": {"S": {"duration": 0, "tracks": []}}, "transitions": []}},
      {"type": "Button"}, {"type": "UISoundButton"})";
  const std::string scene = std::string(R"({"objects": [
    {"name": "Sound", "components": [)") +
                            toggle + R"(]},
    {"name": "Plain", "components": []},
    {"name": "Settings", "components": [
      {"type": "Animator", "controller": {"parameters": ["IsShown"], "defaultState": "S",
        "states": {"S": {"duration": 0, "tracks": []}, "Disappear": {"duration": 0, "tracks": []}},
        "transitions": []}},
      {"type": "UISettingsButton", "_settignsChildren": ["Sound", "Plain", "Plain"]}]}]})";
  eng::test::SceneFromJson(env.engine, game_test::TestRegistry(), scene);
  EXPECT_TRUE(log.Contains(spdlog::level::err,
                           "UISettingsButton: child number 1 does not have IUISettingsChild "
                           "script."));
  EXPECT_TRUE(log.Contains(spdlog::level::err, "child number 2 does not"));
  EXPECT_FALSE(log.Contains(spdlog::level::err, "child number 0"));

  env.engine.RunFrame(1.0f / 60.0f);
  auto* button = env.engine.GetScene().Find("Settings")->GetComponent<Tovani::UISettingsButton>();
  button->ShowHide();  // the cleared entries take no part; the toggle unfolds
  EXPECT_TRUE(
      env.engine.GetScene().Find("Sound")->GetComponent<eng::Animator>()->GetBool("IsShown"));
}

}  // namespace
