#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/ui/label.h"
#include "src/game/game_manager.h"
#include "tests/game/game_scene_fixture.h"

namespace game_test {
namespace {

TEST(StatusWidgets, RunStartSendsTheMenuAwayAndShowsTheScore) {
  GameScene game;
  game.Load();
  game.Frame();
  eng::SceneObject& score = game.At("Canvas/ScoreText");
  eng::SceneObject& menu = game.At("Canvas/MainMenuButtons");
  EXPECT_FALSE(score.ActiveSelf());  // the scene leaves it visible; it hides itself
  EXPECT_FALSE(game.AnimatorAt("Canvas/GameName").GetBool("IsExit"));
  EXPECT_FALSE(game.AnimatorAt("Canvas/FingerHint").GetBool("IsExit"));
  ASSERT_EQ(menu.ChildCount(), 4u);

  game.StartRun();
  EXPECT_TRUE(score.ActiveSelf());
  EXPECT_TRUE(game.AnimatorAt("Canvas/GameName").GetBool("IsExit"));
  EXPECT_TRUE(game.AnimatorAt("Canvas/FingerHint").GetBool("IsExit"));
  EXPECT_FALSE(game.At("Canvas/Record").ActiveSelf());
  EXPECT_TRUE(menu.ActiveSelf());
  for (std::size_t i = 0; i < menu.ChildCount(); ++i) {
    EXPECT_FALSE(menu.Child(i).ActiveSelf()) << menu.Child(i).Name();
  }
  EXPECT_FALSE(game.AnimatorAt("Canvas/GameOver").GetBool("IsGameOver"));
}

TEST(StatusWidgets, EveryScoreIncreasePlaysChangeFromItsStart) {
  GameScene game;
  game.Load();
  game.Frame();
  game.StartRun();
  eng::Animator& pulse = game.AnimatorAt("Canvas/ScoreText");
  EXPECT_EQ(pulse.CurrentState(), "Idle");
  game.Controller().IncreaseScore(2);
  EXPECT_EQ(pulse.CurrentState(), "Change");
  game.Frame();
  game.Frame();
  EXPECT_GT(pulse.StateTime(), 0.0f);
  game.Controller().IncreaseScore(2);
  EXPECT_EQ(pulse.StateTime(), 0.0f);
}

TEST(StatusWidgets, RunEndPlaysTheGameOverDisplay) {
  GameScene game;
  game.Load();
  game.Frame();
  game.StartRun();
  game.Controller().EndGame();
  EXPECT_TRUE(game.AnimatorAt("Canvas/GameOver").GetBool("IsGameOver"));
}

TEST(StatusWidgets, RecordDisplayShowsTheStoredRecordInCompactForm) {
  struct Case {
    int record;
    const char* text;
  };
  for (const Case& c : {Case{0, "0"}, Case{1234, "1.2k"}, Case{2500000, "2.5M"}}) {
    GameScene game;
    game.Prefs().SetInt("record", c.record);
    game.Load();
    game.Frame();
    EXPECT_EQ(game.At("Canvas/Record/RecordText").GetComponent<eng::Label>()->Text(), c.text);
  }
}

TEST(StatusWidgets, MenuGroupEnabledAgainRegistersAgain) {
  // "First" registers at its first frame and shows the Play button when told of the start. The
  // group registered when the scene loaded, before it; enabled again, it registers after it too.
  for (bool enabledAgain : {false, true}) {
    GameScene game;
    game.Load();
    game.Frame();
    eng::SceneObject& menu = game.At("Canvas/MainMenuButtons");
    eng::SceneObject& play = game.At("Canvas/MainMenuButtons/PlayButton");
    game.At("First").GetComponent<RecordingListener>()->showOnStart = play.Handle();
    if (enabledAgain) {
      menu.SetActive(false);
      menu.SetActive(true);
    }
    game.StartRun();
    EXPECT_TRUE(menu.ActiveSelf());
    EXPECT_EQ(play.ActiveSelf(), !enabledAgain) << "enabled again " << enabledAgain;
  }
}

}  // namespace
}  // namespace game_test
