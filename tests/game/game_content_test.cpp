// The boot and game scenes of content/, loaded as the app loads them.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/content/check_content.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_display.h"
#include "engine/ui/label.h"
#include "engine/ui/ring_gauge.h"
#include "engine/ui/visibility.h"
#include "src/game/game_manager.h"
#include "src/game/tags.h"
#include "src/player/player_behaviour.h"
#include "src/player/power_up.h"
#include "src/ui/resize_bg.h"
#include "tests/game/content_scene_fixture.h"
#include "tests/support/inline_scene.h"

namespace game_test {
namespace {

constexpr int kBootScene = 0;
constexpr int kGameScene = 1;

TEST(GameContent, ScenesLoadWithoutErrors) {
  std::vector<std::string> sceneErrors;
  for (const std::string& e :
       eng::Messages(eng::CheckContent(eng::test::SourceContentRoot(), ContentRegistry()))) {
    if (e.find("scenes/boot.json") != std::string::npos ||
        e.find("scenes/game.json") != std::string::npos) {
      sceneErrors.push_back(e);
    }
  }
  EXPECT_TRUE(sceneErrors.empty()) << ::testing::PrintToString(sceneErrors);
}

TEST(GameContent, GameSceneHasTheNamedObjectsAndTheirWiring) {
  ContentGame game;
  ASSERT_TRUE(game.Load(kGameScene));
  for (const char* name :
       {"PlayButton", "ReplayButton", "StoreButton", "MoreAppsButton", "RateUsButton", "ScoreText",
        "RecordText", "BestScoreBadge", "GameOver", "BG", "Main Camera", "Canvas"}) {
    game.Find(name);
  }
  eng::SceneObject* controller = game.Find("GameManager");
  ASSERT_NE(controller, nullptr);
  EXPECT_TRUE(controller->CompareTag(Tovani::Tags::GameManager));
  EXPECT_NE(controller->GetComponent<Tovani::GameManager>(), nullptr);
  const auto* camera = game.Find("Main Camera")->GetComponent<eng::Camera>();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->OrthographicSize(), 5.75f);
  EXPECT_EQ(game.Find("Main Camera")->Position(), (eng::Vec3{0.0f, 0.0f, -10.0f}));
  eng::SceneObject* bg = game.Find("BG");
  ASSERT_NE(bg->GetComponent<eng::SpriteDisplay>(), nullptr);
  EXPECT_EQ(bg->GetComponent<eng::SpriteDisplay>()->GetSprite()->file.filename(), "bg_1.svg");
}

// One fit for the background: it keeps one scale from the first frame of the menu through the
// Play tap and the run (a second fitter would show the run-start frame at another size), the
// controller's, with its overlap against seams.
TEST(GameContent, TheBackgroundKeepsOneFitThroughThePlayTap) {
  ContentGame game;
  ASSERT_TRUE(game.Load(kGameScene));
  eng::SceneObject* bg = game.Find("BG");
  EXPECT_EQ(bg->GetComponent<resizeBG>(), nullptr);
  // bg_1 is 6 x 10 units; the 1080 x 1920 view is 6.46875 x 11.5.
  const eng::Vec3 fit{6.46875f / 6.0f + 0.01f, 11.5f / 10.0f + 0.01f, 1.0f};
  std::vector<eng::Vec3> scales;
  for (int frame = 0; frame < 40; ++frame) {
    if (frame == 20) game.Tap("PlayButton");
    game.Frame();
    scales.push_back(bg->LocalScale());
  }
  ASSERT_EQ(game.EventCount("run_start"), 1);
  for (std::size_t frame = 0; frame < scales.size(); ++frame) {
    EXPECT_FLOAT_EQ(scales[frame].x, fit.x) << "frame " << frame;
    EXPECT_FLOAT_EQ(scales[frame].y, fit.y) << "frame " << frame;
  }
}

TEST(GameContent, TappingPlayTwiceInOneFrameStartsOneRunAndTheMenuLeaves) {
  ContentGame game;
  ASSERT_TRUE(game.Load(kGameScene));
  game.Frame();
  EXPECT_FALSE(game.Find("ScoreText")->ActiveSelf());
  EXPECT_FALSE(game.Find("ReplayButton")->ActiveSelf());
  EXPECT_FALSE(game.Find("BestScoreBadge")->ActiveSelf());
  game.Tap("PlayButton");
  game.Tap("PlayButton");
  for (int frame = 0; frame < 6; ++frame) game.Frame();
  eng::SceneObject* title = game.Find("GameName");
  EXPECT_EQ(title->GetComponent<eng::Animator>()->CurrentState(), "Exit");
  EXPECT_TRUE(title->Child(0).ActiveSelf());              // the title's text fades out with it
  for (int frame = 0; frame < 60; ++frame) game.Frame();  // one second: the exits have played
  EXPECT_EQ(game.EventCount("run_start"), 1);
  EXPECT_EQ(game.Report().state, "running");
  EXPECT_TRUE(game.Find("ScoreText")->ActiveSelf());
  EXPECT_FALSE(game.Find("PlayButton")->ActiveSelf());
  EXPECT_FALSE(game.Find("RecordText")->ActiveInHierarchy());
  EXPECT_FALSE(title->Child(0).ActiveSelf());  // and is gone once it has left
}

// The score comes with its plate; a running boost shows its badge, whose ring drains with the
// time left; both go when the run ends.
TEST(GameContent, TheScoreSitsOnItsPlateAndARunningBoostShowsADrainingBadge) {
  ContentGame game;
  ASSERT_TRUE(game.Load(kGameScene));
  game.Frame();
  EXPECT_FALSE(game.Find("ScorePlate")->ActiveSelf());
  game.Tap("PlayButton");
  for (int frame = 0; frame < 3; ++frame) game.Frame();
  EXPECT_TRUE(game.Find("ScorePlate")->ActiveSelf());
  auto visible = [&](const char* badge) {
    return game.Find(badge)->GetComponent<eng::Visibility>()->Visible();
  };
  EXPECT_FALSE(visible("PowerTimer"));

  eng::SceneObject& pickup = game.Engine().GetScene().CreateObject("Pickup");
  pickup.AddComponent<Tovani::PowerUp>().Set(Tovani::PowerUp::PowerUpType::POWER, 4.0f);
  game.Find("Cannon")->GetComponent<Tovani::PlayerBehaviour>()->ActivatePower(
      *pickup.GetComponent<Tovani::PowerUp>());
  game.Frame();
  EXPECT_TRUE(visible("PowerTimer"));
  EXPECT_FALSE(visible("SpeedTimer"));
  EXPECT_FALSE(visible("TripleTimer"));
  const eng::RingGauge* ring =
      game.Find("PowerTimer")->FindChild("Ring")->GetComponent<eng::RingGauge>();
  EXPECT_EQ(ring->Lit(), ring->Marks());
  for (int frame = 0; frame < 120; ++frame) game.Frame();  // half of the boost
  EXPECT_NEAR(ring->Lit(), ring->Marks() / 2, 1);
  for (int frame = 0; frame < 125; ++frame) game.Frame();  // and the rest
  EXPECT_FALSE(visible("PowerTimer"));

  game.Find("Cannon")->GetComponent<Tovani::PlayerBehaviour>()->ActivatePower(
      *pickup.GetComponent<Tovani::PowerUp>());
  game.Frame();
  EXPECT_TRUE(visible("PowerTimer"));
  game.Find("GameManager")->GetComponent<Tovani::GameManager>()->EndGame();
  for (int frame = 0; frame < 3; ++frame) game.Frame();
  EXPECT_FALSE(visible("PowerTimer")) << "the cannon is gone, and its boosts with it";
}

TEST(GameContent, RunEndShowsGameOverAndReplayReloadsWithTheNewRecord) {
  ContentGame game;
  game.Prefs().SetInt("record", 900);
  ASSERT_TRUE(game.Load(kGameScene));
  game.Frame();
  EXPECT_EQ(game.Find("RecordText")->GetComponent<eng::Label>()->Text(), "900");
  game.Tap("PlayButton");
  game.Frame();
  auto* controller = game.Find("GameManager")->GetComponent<Tovani::GameManager>();
  eng::Ref<Tovani::GameManager> oldController(controller);
  controller->IncreaseScore(1234);
  EXPECT_EQ(game.Find("ScoreText")->GetComponent<eng::Animator>()->CurrentState(), "Change");
  EXPECT_EQ(game.Find("ScoreText")->GetComponent<eng::Label>()->Text(), "1.2k");
  EXPECT_TRUE(game.Find("BestScoreBadge")->ActiveSelf());
  controller->EndGame();
  for (int frame = 0; frame < 60; ++frame) game.Frame();
  eng::SceneObject* gameOver = game.Find("GameOver");
  EXPECT_EQ(gameOver->GetComponent<eng::Animator>()->CurrentState(), "Shown");
  EXPECT_TRUE(gameOver->Child(0).ActiveSelf());
  EXPECT_EQ(game.EventCount("run_end"), 1);

  game.Tap("ReplayButton");
  game.Frame();  // the reload happens at the end of this frame
  EXPECT_FALSE(oldController);
  auto* fresh = game.Find("GameManager")->GetComponent<Tovani::GameManager>();
  ASSERT_NE(fresh, nullptr);
  game.Frame();
  EXPECT_FALSE(fresh->IsGameStarted());
  EXPECT_EQ(game.Find("RecordText")->GetComponent<eng::Label>()->Text(), "1.2k");
  EXPECT_EQ(game.Report().state, "ended");  // the finished run stands until the next Play
  EXPECT_EQ(game.Report().score, 1234);
  EXPECT_TRUE(game.Find("PlayButton")->ActiveSelf());
  game.Tap("PlayButton");
  game.Frame();
  EXPECT_EQ(game.Report().state, "running");
  EXPECT_EQ(game.Report().score, 0);
}

TEST(GameContent, BootSceneShowsTheTitleCardAndMovesOnAfterThreeSeconds) {
  ContentGame game;
  ASSERT_TRUE(game.Load(kBootScene));
  eng::SceneObject* name = game.Find("GameName");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->GetComponent<eng::Label>()->Text(), "Skyvolley");
  // 2.9 seconds: still the title card.
  for (int frame = 0; frame < 174; ++frame) game.Frame();
  EXPECT_EQ(game.Engine().ActiveSceneIndex(), kBootScene);
  // The load starts at 3 s and the game scene takes over once it is ready.
  for (int frame = 0; frame < 100000 && game.Engine().ActiveSceneIndex() != kGameScene; ++frame) {
    game.Frame();
  }
  EXPECT_EQ(game.Engine().ActiveSceneIndex(), kGameScene);
  EXPECT_NE(game.Find("GameManager"), nullptr);
  EXPECT_EQ(game.Engine().GetScene().Find("Loader"), nullptr);
}

}  // namespace
}  // namespace game_test
