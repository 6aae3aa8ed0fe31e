// The cannon in a running scene: start-up, volley cadence and contents, the clamp inside the
// view, steering from the pad, and the end of the run.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_emitter.h"
#include "src/player/ball.h"
#include "src/player/player_behaviour.h"
#include "src/player/touchpad.h"
#include "tests/player/cannon_scene.h"
#include "tests/player/player_test_support.h"

namespace player_test {
namespace {

using Tovani::PlayerBehaviour;

PlayerBehaviour& CannonOf(World& w) {
  return *w.Get("Cannon").GetComponent<PlayerBehaviour>();
}

// Frames of the volleys so far.
std::vector<std::uint64_t> VolleyFrames(const World& w) {
  std::vector<std::uint64_t> frames;
  for (const Event* e : w.EventsNamed("volley")) frames.push_back(e->frame);
  return frames;
}

// The balls alive, in the order they were fired.
std::vector<eng::SceneObject*> Balls(World& w) {
  std::vector<eng::SceneObject*> balls;
  for (eng::SceneObject* o : w.GetScene().Objects()) {
    if (o->GetComponent<Tovani::Ball>() != nullptr && !o->IsDestroying()) balls.push_back(o);
  }
  return balls;
}

TEST(CannonStartUp, MakesTheBodyDynamicWeightlessAndContinuousAndOnlyTheFirstColliderSolid) {
  World w;
  w.Load(CannonScene());
  w.Frames(1);
  eng::SceneObject& cannon = w.Get("Cannon");
  const auto* body = cannon.GetComponent<eng::Rigidbody2D>();
  EXPECT_FALSE(body->IsKinematic());
  EXPECT_EQ(body->GravityScale(), 0.0f);
  EXPECT_TRUE(body->Continuous());
  const auto colliders = cannon.GetComponents<eng::Collider2D>();
  ASSERT_EQ(colliders.size(), 2u);
  EXPECT_FALSE(colliders[0]->IsTrigger());
  EXPECT_TRUE(colliders[1]->IsTrigger());  // the sensor that turns block touches into triggers
  EXPECT_FLOAT_EQ(CannonOf(w).BorderOffset(), 0.5f);  // shooter_1 is 1.0 unit wide
}

TEST(CannonVolleys, FireEvery04DividedBySpeedFromTheFrameTheRunStarts) {
  struct Case {
    const char* what;
    std::string cannonSettings;
    float storedSpeed;  // 0: nothing stored
    double interval;
  };
  const std::vector<Case> cases = {
      {"nothing stored", "", 0.0f, 0.4},
      {"stored 1.2", "", 1.2f, 0.4 / 1.2},
      {"the default 2.4 without data", R"("_withData": false,)", 0.0f, 0.4 / 2.4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    if (c.storedSpeed > 0.0f) w.prefs.SetFloat("shootingLevel", c.storedSpeed);
    w.Load(CannonScene(CannonSetup().CannonSettings(c.cannonSettings)));
    w.Frames(30);
    EXPECT_TRUE(w.EventsNamed("volley").empty()) << "no volley before Play";

    w.PressPlay();
    w.Frames(60);
    const std::vector<std::uint64_t> frames = VolleyFrames(w);
    ASSERT_GE(frames.size(), 3u);
    EXPECT_EQ(frames.front(), w.EventsNamed("run_start").front()->frame);
    for (std::size_t i = 1; i < frames.size(); ++i) {
      // A scheduled call runs in the first frame at or after its due time.
      const double gap = static_cast<double>(frames[i] - frames[i - 1]) * kFrame;
      EXPECT_GE(gap, c.interval - 1e-6) << "volley " << i;
      EXPECT_LT(gap, c.interval + kFrame) << "volley " << i;
    }
  }
}

TEST(CannonVolleys, OnlyAPositiveFiniteSpeedGivesAnInterval) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr float kMax = std::numeric_limits<float>::max();
  struct Case {
    float speed;
    std::optional<float> interval;
  };
  const Case cases[] = {
      {1.0f, 0.4f},
      {2.4f, 0.4f / 2.4f},
      {kMax, 0.4f / kMax},  // a volley every frame, not a stop
      {0.0f, std::nullopt},
      {-0.0f, std::nullopt},
      {-1.5f, std::nullopt},
      {std::nanf(""), std::nullopt},
      {kInf, std::nullopt},
      {-kInf, std::nullopt},
      {std::numeric_limits<float>::denorm_min(), std::nullopt},  // 0.4 / it overflows
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlayerBehaviour::VolleyInterval(c.speed), c.interval) << c.speed;
}

// A speed without an interval fires the volley of the moment, logs why firing stops and fires
// no more; an infinite speed comes from a speed boost beyond the float range.
TEST(CannonVolleys, ASpeedWithoutAnIntervalStopsFiringWithAnError) {
  struct Case {
    const char* speedSetting;
    bool takeSpeedBoost;
    const char* logged;
  };
  for (const Case& c : {Case{"0", false, "shooting speed 0 gives"},
                        Case{"-1.5", false, "shooting speed -1.5 gives"},
                        Case{"3e38", true, "shooting speed inf gives"}}) {
    SCOPED_TRACE(c.speedSetting);
    eng::log::CaptureLog log;
    World w;
    w.Load(CannonScene(CannonSetup().CannonSettings(
        std::string(R"("_withData": false, "_shootingSpeed": )") + c.speedSetting + ",")));
    w.PressPlay();
    w.Frames(1);
    EXPECT_EQ(log.Contains(spdlog::level::err, "firing stops"), !c.takeSpeedBoost);
    if (c.takeSpeedBoost) {
      std::vector<eng::Error> errors;
      w.GetScene()
          .Clone(*w.loader.LoadTemplate("powerup_speed", errors))
          .SetPosition(w.Get("Cannon").Position());
      w.Frames(3);
    }
    EXPECT_TRUE(log.Contains(spdlog::level::err, c.logged))
        << ::testing::PrintToString(log.Lines());
    const std::size_t stopped = VolleyFrames(w).size();
    EXPECT_GE(stopped, 1u) << "the volley of the run start leaves";
    w.Frames(120);
    EXPECT_EQ(VolleyFrames(w).size(), stopped) << "firing has stopped";
    EXPECT_TRUE(w.EventsNamed("run_end").empty()) << "the run goes on";
  }
}

TEST(CannonVolleys, FiveMuzzlesFireFiveBallsWithThePowerOfTheMomentAndOneSound) {
  World w;
  w.prefs.SetInt("powerLevel", 4);
  w.Load(CannonScene());
  w.Frames(1);
  // Where the muzzles stand when the run starts; the climb moves them later in that frame.
  std::vector<eng::Vec2> muzzles;
  for (const char* name : {"M1", "M2", "M3", "M4", "M5"})
    muzzles.push_back(w.Get(name).Position().xy());
  w.PressPlay();
  w.Frames(1);

  const std::vector<eng::SceneObject*> balls = Balls(w);
  ASSERT_EQ(balls.size(), 5u);
  for (std::size_t i = 0; i < balls.size(); ++i) {
    EXPECT_EQ(balls[i]->Name(), "BallStraight");
    EXPECT_EQ(balls[i]->Position().xy(), muzzles[i]) << "muzzle " << i + 1;
    EXPECT_EQ(balls[i]->GetComponent<Tovani::Ball>()->ShootingPower(), 4);
    EXPECT_EQ(balls[i]->LocalScale(), (eng::Vec3{1.0f, 1.0f, 1.0f}));
  }
  EXPECT_EQ(w.Get("Cannon").GetComponent<eng::AudioSource>()->PlayCount(), 1);
  EXPECT_EQ(w.EventsNamed("volley").back()->Int("balls"), 5);
}

TEST(CannonVolleys, ASilencedGameFiresWithoutSound) {
  World w;
  w.prefs.SetString("sound", "sd");
  w.Load(CannonScene());
  w.PressPlay();
  w.Frames(60);
  EXPECT_GE(w.EventsNamed("volley").size(), 2u);
  EXPECT_EQ(w.Get("Cannon").GetComponent<eng::AudioSource>()->PlayCount(), 0);
}

TEST(CannonBounds, ClampsOnlyAPositionBeyondAnEdgeMinusHalfThePicture) {
  // View edges -2.8125 and 2.8125, picture 1.0 wide: the cannon's x stays in -2.3125..2.3125.
  struct Case {
    float startX;
    float expectedX;
  };
  for (const Case& c : {Case{1.0f, 1.0f}, Case{2.3125f, 2.3125f}, Case{2.4f, 2.3125f},
                        Case{-2.3125f, -2.3125f}, Case{-3.0f, -2.3125f}}) {
    SCOPED_TRACE(c.startX);
    World w;
    w.Load(CannonScene(CannonSetup().CannonX(c.startX)));
    w.Frames(5);
    EXPECT_EQ(w.Get("Cannon").Position().x, c.startX) << "no clamp before the run";
    const eng::Vec3 before = w.Get("Cannon").Position();
    w.PressPlay();
    w.Frames(1);
    const eng::Vec3 after = w.Get("Cannon").Position();
    EXPECT_EQ(after.x, c.expectedX);
    EXPECT_GT(after.y, before.y);  // the climb, untouched by the clamp
    EXPECT_EQ(after.z, before.z);
  }
}

TEST(CannonBounds, ThePadValueIsTheSidewaysSpeedUntilTheEdgeStopsIt) {
  World w;
  w.Load(CannonScene());
  w.PressPlay();
  w.Frames(1);
  auto& pad = *w.Get("Touchpad").GetComponent<Tovani::Touchpad>();
  const float x0 = w.Get("Cannon").Position().x;

  // 10 px a frame gives 6 units per second: 0.25 s of it is 1.5 units, one step either way.
  const double start = w.engine.GetTime().time;
  while (w.engine.GetTime().time - start < 0.25 - 1e-9) {
    pad.OnDrag({0, {}, {10.0f, 0.0f}});
    w.Frames(1);
  }
  EXPECT_NEAR(w.Get("Cannon").Position().x - x0, 1.5f, 6.0f * 0.02f + 1e-4f);

  // Further on, the right edge holds it.
  for (int i = 0; i < 30; ++i) {
    pad.OnDrag({0, {}, {10.0f, 0.0f}});
    w.Frames(1);
    EXPECT_LE(w.Get("Cannon").Position().x, 2.3125f);
  }
  EXPECT_EQ(w.Get("Cannon").Position().x, 2.3125f);

  // Leftward, then a resting finger: the cannon stops as soon as the value is 0.
  for (int i = 0; i < 10; ++i) {
    pad.OnDrag({0, {}, {-10.0f, 0.0f}});
    w.Frames(1);
  }
  w.Frames(2);
  ASSERT_EQ(pad.HorizontalValue(), 0.0f);
  const float resting = w.Get("Cannon").Position().x;
  EXPECT_LT(resting, 2.3125f);
  w.Frames(20);
  EXPECT_EQ(w.Get("Cannon").Position().x, resting);
}

TEST(CannonBounds, TheBorderOffsetIsThePictureOfStartUpNotTheShooterShownAtRunStart) {
  World w;
  // The controller puts a 1.4 unit wide picture on the cannon when the run starts.
  w.Load(CannonScene(
      CannonSetup().ManagerSettings(R"("playerSprites": ["art/skin_speed.svg"],)").CannonX(2.5f)));
  w.PressPlay();
  w.Frames(1);
  EXPECT_FLOAT_EQ(CannonOf(w).BorderOffset(), 0.5f);
  EXPECT_EQ(w.Get("Cannon").Position().x, 2.3125f);
}

// A block straight above the cannon: the climb runs the cannon into it.
const char* const kBlockAbove = R"({"name": "Block", "tag": "Block", "position": [0, -1.2],
  "components": [{"type": "BoxCollider2D", "size": [1, 1]}]},)";

TEST(CannonCrash, EndsTheRunOnceLeavingTheEffectAndNoMoreVolleysOrExpiries) {
  struct Case {
    const char* vibro;
    std::size_t vibrations;
  };
  for (const Case& c : {Case{"ve", 1}, Case{"vd", 0}}) {
    SCOPED_TRACE(c.vibro);
    World w;
    w.prefs.SetString("vibro", c.vibro);
    w.Load(CannonScene(CannonSetup().MoreObjects(kBlockAbove)));
    w.PressPlay();
    w.Frames(1);
    // A boost whose expiry is still pending when the run ends.
    std::vector<eng::Error> errors;
    eng::SceneObject& pickup = w.GetScene().Clone(*w.loader.LoadTemplate("powerup_speed", errors));
    pickup.SetPosition(w.Get("Cannon").Position());

    std::shared_ptr<eng::SceneObject> cannon = w.Get("Cannon").shared_from_this();
    int frames = 0;
    while (w.EventsNamed("run_end").empty() && frames++ < 120) w.Frames(1);
    ASSERT_EQ(w.EventsNamed("run_end").size(), 1u);
    const std::uint64_t endFrame = w.EventsNamed("run_end").front()->frame;

    EXPECT_TRUE(cannon->IsDestroyed()) << "gone at the end of the frame of the crash";
    eng::SceneObject& effect = w.Get("CrashEffect");
    EXPECT_EQ(effect.Position().xy(), cannon->Position().xy());
    EXPECT_EQ(effect.GetComponent<eng::ParticleEmitter>()->Particles().size(), 15u);
    EXPECT_EQ(w.platform.vibrations.size(), c.vibrations);

    // Past the boost's expiry (5 s) and the effect's own duration: nothing of the cannon runs.
    const float cameraY = w.Get("Main Camera").Position().y;
    w.Frames(400);
    EXPECT_LE(VolleyFrames(w).back(), endFrame);
    EXPECT_EQ(w.Count("CrashEffect"), 0);
    EXPECT_EQ(w.Get("Main Camera").Position().y, cameraY);
    EXPECT_EQ(w.EventsNamed("run_end").size(), 1u);
  }
}

}  // namespace
}  // namespace player_test
