// The player's part of the real game scene and templates: wiring, a run played through the UI,
// steering from the keys, volleys swept by the ball sink.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/ui/ui_system.h"
#include "src/game/game_manager.h"
#include "src/level/block.h"
#include "src/player/ball.h"
#include "src/player/camera_behaviour.h"
#include "src/player/player_behaviour.h"
#include "src/player/power_up.h"
#include "tests/player/player_test_support.h"

namespace player_test {
namespace {

class GameScene : public ::testing::Test {
 protected:
  // The input queue and the UI system are registered before the scene is loaded, and one frame
  // then runs, so each test begins with a scene that has already been through a frame.
  void SetUp() override {
    world.engine.SetService<eng::InputQueue>(&input);
    world.engine.AddSystem(ui);
    world.LoadFile("scenes/game.json");
    world.Frames(1);
  }
  // A tap on the centre of the named UI object, down and up in two frames.
  void Tap(const std::string& name) {
    const std::optional<eng::Vec2> centre = ui.ScreenCentreOf(world.Get(name));
    // A failed ASSERT returns from Tap only. The calling test goes on, so it should check the
    // effect of the tap itself, as the Play test does with run_start.
    ASSERT_TRUE(centre.has_value()) << name;
    input.Push({eng::PointerEvent::Type::Down, 1, *centre});
    world.Frames(1);
    input.Push({eng::PointerEvent::Type::Up, 1, *centre});
    world.Frames(1);
  }
  // Balls already marked for destruction can still be listed in the scene, so they are left out of
  // the count.
  int LiveBalls() {
    int n = 0;
    for (eng::SceneObject* o : world.GetScene().Objects()) {
      if (o->GetComponent<Tovani::Ball>() != nullptr && !o->IsDestroying()) ++n;
    }
    return n;
  }

  // Declared before the world so that it already captures while the world is built and the scene
  // loads.
  eng::log::CaptureLog log;
  World world;
  eng::InputQueue input;
  eng::UiSystem ui;
};

TEST_F(GameScene, TheCannonIsWiredToTheControllerCameraPadAndContent) {
  for (const std::string& line : log.Lines()) {
    // rfind with position 0 tests only the start of the line, so the word "error" further along in
    // a message does not fail the test.
    EXPECT_EQ(line.rfind("error", 0), std::string::npos) << line;
  }
  eng::SceneObject& cannon = world.Get("Cannon");
  EXPECT_EQ(Tovani::FindGameManager(world.GetScene())->Player.Get(), &cannon);
  EXPECT_EQ(world.Get("BallSink").Parent(), &world.Get("Main Camera"));
  const auto& camera = *world.Get("Main Camera").GetComponent<Tovani::CameraBehaviour>();
  // The camera stands at the middle of the view, so the top edge is half the view height above it.
  EXPECT_GT(world.Get("BallSink").Position().y - world.Get("Main Camera").Position().y,
            camera.WorldScreenHeight() * 0.5f)
      << "the sink lies above the top of the view";
  for (const char* skin : {"SpeedSkin", "PowerSkin", "TripleSkin"}) {
    EXPECT_FALSE(world.Get(skin).ActiveSelf()) << skin;
  }
  // The pad covers the screen beneath every other control: the canvas's first child.
  EXPECT_EQ(&world.Get("Canvas").Child(0), &world.Get("Touchpad"));
  EXPECT_EQ(ui.HitTest(world.engine, {540, 960}), &world.Get("Touchpad"));
}

TEST_F(GameScene, PlayTappedThroughThePadStartsVolleysThatTheSinkSweeps) {
  Tap("PlayButton");
  ASSERT_EQ(world.EventsNamed("run_start").size(), 1u) << "the tap reached the Play button";
  world.Frames(300);  // five seconds at the stored speed 1.0: a volley every 0.4 s

  const auto volleys = world.EventsNamed("volley");
  // At 0.4 s, or 24 frames, volleys fall on frames 0, 24 and so on up to 288, which makes 13. Even
  // if each came a frame late, 25 apart, there would still be 12.
  ASSERT_GE(volleys.size(), 12u);
  for (const Event* v : volleys) EXPECT_EQ(v->Int("balls"), 1) << "one muzzle";
  // At least 12 balls have been fired by now, one per volley, so 3 or fewer left means that the
  // others were removed. The check for more than 0 rules out balls that vanish as soon as they are
  // fired.
  EXPECT_LE(LiveBalls(), 3) << "balls that miss are swept once they leave the view";
  EXPECT_GT(LiveBalls(), 0);
}

// The scene's sweeper removes a block once it has left the bottom of the view, and leaves one
// still in view alone.
TEST_F(GameScene, BlocksBelowTheViewAreSweptAndBlocksInViewStay) {
  Tap("PlayButton");
  std::vector<eng::Error> errors;
  const eng::TemplateRef blockTemplate = world.loader.LoadTemplate("block", errors);
  ASSERT_NE(blockTemplate, nullptr);
  const eng::SceneObject& camera = world.Get("Main Camera");
  const float halfView = camera.GetComponent<Tovani::CameraBehaviour>()->WorldScreenHeight() * 0.5f;
  // Heights are given from the bottom edge of the view. The camera's y is read at each call
  // because the camera is already climbing.
  const auto place = [&](float x, float yAboveBottom) {
    auto* block = world.GetScene().Clone(*blockTemplate).GetComponent<Tovani::Block>();
    block->SetSize(1.125f);
    block->SetPosition(x, camera.Position().y - halfView + yAboveBottom);
    block->SetColorAndHP(500);
    // A Ref tests false once its object is gone, so the swept block can be checked below, where a
    // plain pointer would dangle.
    return eng::Ref<eng::SceneObject>(&block->Object());
  };
  // Half of the size 1.125 is 0.5625, so a centre at -0.6 puts the top at -0.0375, just below the
  // edge.
  const eng::Ref<eng::SceneObject> below = place(2.2f, -0.6f);  // its top just under the view
  // In the 30 frames that follow, the view climbs about 2.5 * 0.5 = 1.25 units, so this block is
  // still some 5.75 above the bottom edge.
  const eng::Ref<eng::SceneObject> inView = place(2.2f, 7.0f);
  world.Frames(30);
  EXPECT_FALSE(below) << "swept";
  ASSERT_TRUE(inView);
  EXPECT_FALSE(inView->IsDestroying());
}

TEST_F(GameScene, KeysSteerTheCannonAndTheViewHoldsIt) {
  Tap("PlayButton");
  const float x0 = world.Get("Cannon").Position().x;
  // One call is enough: the steer value stays in force until it is set to 0 below.
  input.SetSteer({1.0f});
  world.Frames(20);
  const float moved = world.Get("Cannon").Position().x;
  EXPECT_GT(moved, x0 + 0.5f);
  // Two more seconds of steering take the cannon all the way to the right edge, where the clamp
  // holds it at the edge minus its border offset. An edge at 2.8125 and an offset of 0.5 would
  // give 2.3125.
  world.Frames(120);
  const auto& camera = *world.Get("Main Camera").GetComponent<Tovani::CameraBehaviour>();
  const float offset = world.Get("Cannon").GetComponent<Tovani::PlayerBehaviour>()->BorderOffset();
  EXPECT_FLOAT_EQ(world.Get("Cannon").Position().x, camera.BoundsWidth().y - offset);
  input.SetSteer({0.0f});
  // A few frames let the release take effect before the resting position is read, as the
  // comparison after it is exact.
  world.Frames(3);
  const float held = world.Get("Cannon").Position().x;
  world.Frames(10);
  EXPECT_EQ(world.Get("Cannon").Position().x, held) << "released keys stop it";
}

TEST(GameContent, BallAndPickupTemplatesAreWhatTheCannonExpects) {
  // No scene is loaded here; the templates are cloned straight into the world's scene, so only
  // their own content is tested.
  World w;
  struct BallCase {
    const char* name;
    int angleSign;
  };
  for (const BallCase& c :
       {BallCase{"ball_straight", 0}, BallCase{"ball_left", -1}, BallCase{"ball_right", 1}}) {
    SCOPED_TRACE(c.name);
    std::vector<eng::Error> errors;
    eng::SceneObject& ball = w.GetScene().Clone(*w.loader.LoadTemplate(c.name, errors));
    EXPECT_TRUE(ball.CompareTag("Ball"));
    const auto& b = *ball.GetComponent<Tovani::Ball>();
    // The difference of the two comparisons is the sign of the angle, -1, 0 or 1, so the templates
    // may change the size of the angle but not its side.
    EXPECT_EQ((b.Angle() > 0) - (b.Angle() < 0), c.angleSign);
    ASSERT_EQ(b.ballColors.size(), 9u) << "one per ball of the store";
    std::set<std::uint32_t> distinct;
    for (eng::Color col : b.ballColors) {
      EXPECT_EQ(col.a, 255);
      // Packs red, green and blue into one number, so 255, 128, 0 becomes 0xFF8000, and equal
      // colours fall together in the set. Nine entries at the end therefore mean that no colour
      // repeats.
      distinct.insert(col.r << 16 | col.g << 8 | col.b);
    }
    EXPECT_EQ(distinct.size(), 9u);
  }
  struct PickupCase {
    const char* name;
    Tovani::PowerUp::PowerUpType type;
  };
  for (const PickupCase& c : {PickupCase{"powerup_speed", Tovani::PowerUp::PowerUpType::SPEED},
                              PickupCase{"powerup_power", Tovani::PowerUp::PowerUpType::POWER},
                              PickupCase{"powerup_triple", Tovani::PowerUp::PowerUpType::TRIPLE}}) {
    SCOPED_TRACE(c.name);
    std::vector<eng::Error> errors;
    eng::SceneObject& pickup = w.GetScene().Clone(*w.loader.LoadTemplate(c.name, errors));
    EXPECT_TRUE(pickup.CompareTag("PowerUp"));
    // The pickup has to be a trigger so that touching it is reported without the cannon being
    // pushed.
    EXPECT_TRUE(pickup.GetComponent<eng::Collider2D>()->IsTrigger());
    EXPECT_EQ(pickup.GetComponent<Tovani::PowerUp>()->PowerType(), c.type);
    EXPECT_EQ(pickup.GetComponent<Tovani::PowerUp>()->ActionTime(), 6.0f);
  }
}

}  // namespace
}  // namespace player_test
