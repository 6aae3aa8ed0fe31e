// Power-ups taken by the cannon in a running scene: each kind's boost and skin, stacking with
// separate expiries, the cadence around a speed boost, and the saturating power boost.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "src/player/ball.h"
#include "src/player/player_behaviour.h"
#include "src/player/power_up.h"
#include "tests/player/cannon_scene.h"
#include "tests/player/player_test_support.h"

namespace player_test {
namespace {

using Tovani::PlayerBehaviour;

// The action time of the three pickup templates of the game's content.
constexpr double kActionTime = 6.0;

PlayerBehaviour& CannonOf(World& w) {
  return *w.Get("Cannon").GetComponent<PlayerBehaviour>();
}

// Drops the pickup of that template onto the cannon; it is taken at the next physics step.
void DropOnCannon(World& w, const std::string& templateName) {
  std::vector<eng::Error> errors;
  eng::TemplateRef pickup = w.loader.LoadTemplate(templateName, errors);
  ASSERT_NE(pickup, nullptr) << templateName;
  w.GetScene().Clone(*pickup).SetPosition(w.Get("Cannon").Position());
}

void Seconds(World& w, double seconds) {
  w.Frames(static_cast<int>(seconds * 60.0 + 0.5));
}

// The newest ball fired.
Tovani::Ball* NewestBall(World& w) {
  Tovani::Ball* newest = nullptr;
  for (eng::SceneObject* o : w.GetScene().Objects()) {
    if (auto* b = o->GetComponent<Tovani::Ball>()) newest = b;
  }
  return newest;
}

TEST(PowerUps, EachKindIsTakenOnceShowsItsSkinAndLeavesTheRunGoing) {
  struct Case {
    const char* templateName;
    const char* type;
    const char* skin;
  };
  for (const Case& c :
       {Case{"powerup_speed", "SPEED", "SpeedSkin"}, Case{"powerup_power", "POWER", "PowerSkin"},
        Case{"powerup_triple", "TRIPLE", "TripleSkin"}}) {
    SCOPED_TRACE(c.type);
    World w;
    w.Load(CannonScene());
    w.PressPlay();
    w.Frames(1);
    DropOnCannon(w, c.templateName);
    const std::uint64_t dropped = w.engine.GetTime().frameCount;
    w.Frames(2);

    ASSERT_EQ(w.EventsNamed("pickup").size(), 1u) << "both cannon colliders touch it, once";
    EXPECT_EQ(w.EventsNamed("pickup").front()->Text("type"), c.type);
    EXPECT_EQ(w.GetScene().FindFirstActiveWithTag("PowerUp"), nullptr) << "the pickup is gone";
    EXPECT_TRUE(w.EventsNamed("run_end").empty());
    eng::SceneObject& skin = w.Get(c.skin);
    EXPECT_TRUE(skin.ActiveSelf());

    // The skin shows for the pickup's action time, to the frame.
    std::uint64_t hidden = 0;
    for (int i = 0; i < 400 && hidden == 0; ++i) {
      w.Frames(1);
      if (!skin.ActiveSelf()) hidden = w.engine.GetTime().frameCount;
    }
    const double shown = static_cast<double>(hidden - dropped) * kFrame;
    EXPECT_GE(shown, kActionTime);
    EXPECT_LT(shown,
              kActionTime + 3 * kFrame);  // taken at the next physics step, over in the next frame
  }
}

// Each boost lasts its own pickup's action time, whatever the templates' 5 s.
TEST(PowerUps, ABoostLastsItsPickupsActionTime) {
  struct Case {
    const char* templateName;
    const char* skin;
    float actionTime;
  };
  for (const Case& c :
       {Case{"powerup_speed", "SpeedSkin", 2.0f}, Case{"powerup_power", "PowerSkin", 1.5f},
        Case{"powerup_triple", "TripleSkin", 3.0f}}) {
    SCOPED_TRACE(c.templateName);
    World w;
    w.Load(CannonScene());
    w.PressPlay();
    w.Frames(1);
    std::vector<eng::Error> errors;
    eng::TemplateRef pickupTemplate = w.loader.LoadTemplate(c.templateName, errors);
    ASSERT_NE(pickupTemplate, nullptr);
    eng::SceneObject& pickup = w.GetScene().Clone(*pickupTemplate);
    auto* powerUp = pickup.GetComponent<Tovani::PowerUp>();
    powerUp->Set(powerUp->PowerType(), c.actionTime);
    pickup.SetPosition(w.Get("Cannon").Position());
    const std::uint64_t dropped = w.engine.GetTime().frameCount;
    eng::SceneObject& skin = w.Get(c.skin);
    w.Frames(2);
    ASSERT_TRUE(skin.ActiveSelf()) << "taken";
    std::uint64_t hidden = 0;
    for (int i = 0; i < 400 && hidden == 0; ++i) {
      w.Frames(1);
      if (!skin.ActiveSelf()) hidden = w.engine.GetTime().frameCount;
    }
    const double shown = static_cast<double>(hidden - dropped) * kFrame;
    EXPECT_GE(shown, c.actionTime);
    EXPECT_LT(shown, c.actionTime + 3 * kFrame);
  }
}

TEST(PowerUps, BoostsOfOneKindStackAndUnwindOneExpiryAtATime) {
  struct Case {
    const char* templateName;
    std::function<double(PlayerBehaviour&)> value;
    double start, afterFirst, afterSecond, firstExpired, bothExpired;
  };
  const std::vector<Case> cases = {
      {"powerup_speed", [](PlayerBehaviour& p) { return p.ShootingSpeed(); }, 1, 2, 4, 2, 1},
      {"powerup_power", [](PlayerBehaviour& p) { return p.ShootingPower(); }, 5, 10, 20, 10, 5},
      {"powerup_triple", [](PlayerBehaviour& p) { return p.TripleActivated() ? 1 : 0; }, 0, 1, 1, 0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.templateName);
    World w;
    w.prefs.SetInt("powerLevel", 5);
    w.Load(CannonScene());
    w.PressPlay();
    w.Frames(1);
    PlayerBehaviour& cannon = CannonOf(w);
    EXPECT_EQ(c.value(cannon), c.start);
    DropOnCannon(w, c.templateName);  // expires about kActionTime s from now
    Seconds(w, 1.0);
    EXPECT_EQ(c.value(cannon), c.afterFirst);
    DropOnCannon(w, c.templateName);  // expires a second after the first
    Seconds(w, 3.0);
    EXPECT_EQ(c.value(cannon), c.afterSecond);
    Seconds(w, kActionTime - 4.0 + 0.5);  // the first has expired
    EXPECT_EQ(c.value(cannon), c.firstExpired);
    Seconds(w, 1.0);  // both have
    EXPECT_EQ(c.value(cannon), c.bothExpired);
  }
}

// The timer on screen follows the skin: a pickup shows it with the time of the earliest boost
// still pending, every expiry hides it (even with a stacked boost still running), and a new
// pickup shows it again with the earliest pending boost's time.
TEST(PowerUps, TheBoostClockFollowsTheSkinAndTellsTheEarliestPendingExpiry) {
  World w;
  w.Load(CannonScene());
  w.PressPlay();
  w.Frames(1);
  PlayerBehaviour& cannon = CannonOf(w);
  const eng::SceneObject& skin = w.Get("SpeedSkin");
  constexpr int kSpeed = 0;
  auto left = [&] { return cannon.Boosts().SecondsLeft(kSpeed, w.engine.GetTime().time); };
  EXPECT_FALSE(cannon.Boosts().Shown(kSpeed));
  DropOnCannon(w, "powerup_speed");
  Seconds(w, 1.0);
  EXPECT_TRUE(cannon.Boosts().Shown(kSpeed));
  EXPECT_NEAR(left(), kActionTime - 1.0, 0.1);
  EXPECT_NEAR(cannon.Boosts().FractionLeft(kSpeed, w.engine.GetTime().time),
              (kActionTime - 1.0) / kActionTime, 0.02);
  DropOnCannon(w, "powerup_speed");  // pending: the first, then this one a second later
  Seconds(w, 1.0);
  EXPECT_NEAR(left(), kActionTime - 2.0, 0.1) << "still the first boost's time";
  Seconds(w, kActionTime - 2.0 + 0.1);  // the first has expired
  EXPECT_FALSE(skin.ActiveSelf());
  EXPECT_FALSE(cannon.Boosts().Shown(kSpeed)) << "hidden with the skin";
  EXPECT_EQ(cannon.ShootingSpeed(), 2.0f) << "the second boost still runs";
  DropOnCannon(w, "powerup_speed");
  Seconds(w, 0.1);
  EXPECT_TRUE(cannon.Boosts().Shown(kSpeed));
  EXPECT_NEAR(left(), 0.8, 0.1) << "the second boost's time, the earliest pending";
  for (int i = 0; i < 60 * 10; ++i) {
    w.Frames(1);
    ASSERT_EQ(cannon.Boosts().Shown(kSpeed), skin.ActiveSelf()) << "frame " << i;
  }
  EXPECT_EQ(left(), 0.0f);
}

TEST(PowerUps, PoweredBallsCarryThePowerOfTheirVolleyAndAreEnlargedOnlyWhileTheFlagIsOn) {
  World w;
  w.prefs.SetInt("powerLevel", 5);
  w.Load(CannonScene());
  w.PressPlay();
  w.Frames(1);
  DropOnCannon(w, "powerup_power");
  Seconds(w, 1.0);
  DropOnCannon(w, "powerup_power");
  Seconds(w, 1.0);
  struct Expect {
    int power;
    float scale;
  };
  const auto check = [&w](Expect e) {
    Tovani::Ball* ball = NewestBall(w);
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->ShootingPower(), e.power);
    EXPECT_FLOAT_EQ(ball->Object().LocalScale().x, e.scale);
    EXPECT_FLOAT_EQ(ball->Object().LocalScale().y, e.scale);
  };
  check({20, 1.2f});
  Seconds(w, kActionTime - 2.0 + 0.5);  // the first expiry clears the flag; still doubled once
  EXPECT_FALSE(CannonOf(w).PowerEnabled());
  EXPECT_FALSE(w.Get("PowerSkin").ActiveSelf());
  check({10, 1.0f});
  Seconds(w, 1.0);
  check({5, 1.0f});
}

TEST(PowerUps, TripleModeFiresLeftCentreRightInOrderAndNeverEnlarged) {
  World w;
  w.Load(CannonScene());
  w.PressPlay();
  w.Frames(1);
  DropOnCannon(w, "powerup_power");
  w.Frames(2);
  DropOnCannon(w, "powerup_triple");
  w.Frames(2);
  ASSERT_TRUE(CannonOf(w).TripleActivated());
  ASSERT_TRUE(CannonOf(w).PowerEnabled());

  const std::size_t volleysBefore = w.EventsNamed("volley").size();
  while (w.EventsNamed("volley").size() == volleysBefore) w.Frames(1);
  // Objects are listed in creation order, so the volley's balls are the last ones.
  std::vector<eng::SceneObject*> balls;
  for (eng::SceneObject* o : w.GetScene().Objects()) {
    if (o->GetComponent<Tovani::Ball>() != nullptr) balls.push_back(o);
  }
  ASSERT_GE(balls.size(), 5u);
  const std::vector<eng::SceneObject*> fresh(balls.end() - 5, balls.end());

  EXPECT_EQ(w.EventsNamed("volley").back()->Int("balls"), 5);
  const std::vector<std::string> order = {"BallLeft", "BallLeft", "BallStraight", "BallRight",
                                          "BallRight"};
  const char* markers[] = {"L1", "L2", "C1", "R1", "R2"};
  for (std::size_t i = 0; i < fresh.size(); ++i) {
    EXPECT_EQ(fresh[i]->Name(), order[i]);
    EXPECT_EQ(fresh[i]->Position().xy(), w.Get(markers[i]).Position().xy());
    EXPECT_EQ(fresh[i]->LocalScale(), (eng::Vec3{1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(fresh[i]->GetComponent<Tovani::Ball>()->ShootingPower(), 2);
  }
}

TEST(PowerUps, ASpeedBoostBetweenVolleysLeavesTheScheduledIntervalAndSpeedsUpTheNext) {
  World w;
  w.Load(CannonScene());  // speed 1.0: a volley every 0.4 s
  w.PressPlay();
  w.Frames(6);  // 0.1 s after the first volley
  DropOnCannon(w, "powerup_speed");
  w.Frames(40);
  std::vector<std::uint64_t> frames;
  for (const Event* e : w.EventsNamed("volley")) frames.push_back(e->frame);
  ASSERT_GE(frames.size(), 3u);
  const double first = static_cast<double>(frames[1] - frames[0]) * kFrame;
  const double second = static_cast<double>(frames[2] - frames[1]) * kFrame;
  EXPECT_GE(first, 0.4 - 1e-6);
  EXPECT_LT(first, 0.4 + kFrame);
  EXPECT_GE(second, 0.2 - 1e-6);
  EXPECT_LT(second, 0.2 + kFrame);
}

// Each boost saturates instead of wrapping, and each expiry gives back the power as it was
// before that boost: halving a saturated power would not.
TEST(PowerUps, ThePowerBoostSaturatesAtThe32BitLimitAndExpiriesGiveThePowerBack) {
  struct Case {
    int start;
    std::vector<int> afterEachPickup;  // one pickup a second
    std::vector<int> afterEachExpiry;
  };
  const std::vector<Case> cases = {
      {1 << 30, {INT_MAX, INT_MAX}, {INT_MAX, 1 << 30}},
      {1500000000, {INT_MAX}, {1500000000}},
      {(1 << 29) + 1, {(1 << 30) + 2, INT_MAX, INT_MAX}, {INT_MAX, (1 << 30) + 2, (1 << 29) + 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "power " << c.start);
    World w;
    w.prefs.SetInt("powerLevel", c.start);
    w.Load(CannonScene());
    w.PressPlay();
    w.Frames(1);
    ASSERT_EQ(CannonOf(w).ShootingPower(), c.start);
    for (int expected : c.afterEachPickup) {
      DropOnCannon(w, "powerup_power");
      Seconds(w, 1.0);
      EXPECT_EQ(CannonOf(w).ShootingPower(), expected);
      EXPECT_EQ(NewestBall(w)->ShootingPower(), expected);
    }
    // The first pickup expires kActionTime after it was taken, the others a second apart.
    Seconds(w, kActionTime - static_cast<double>(c.afterEachPickup.size()) + 0.5);
    for (int expected : c.afterEachExpiry) {
      EXPECT_EQ(CannonOf(w).ShootingPower(), expected);
      Seconds(w, 1.0);
    }
  }
}

}  // namespace
}  // namespace player_test
