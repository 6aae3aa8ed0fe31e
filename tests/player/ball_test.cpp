// Balls and the ball sink: flight, colour from the stored choice, the tag check, and what the
// sink sweeps.
#include "src/player/ball.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_display.h"
#include "tests/player/player_test_support.h"

namespace player_test {
namespace {

// A ball template as the content has them, with the angle, tag and colours given.
eng::TemplateRef BallTemplate(World& w, float angle, const std::string& tag = "Ball",
                              const std::string& colours = R"(["#FF0000", "#00FF00", "#0000FF"])") {
  const std::string json = R"({"object": {"name": "Ball", "tag": ")" + tag + R"(",
    "components": [
      {"type": "SpriteDisplay", "sprite": "art/ball.svg"},
      {"type": "CircleCollider2D", "radius": 0.15},
      {"type": "Rigidbody2D", "gravityScale": 0.5, "continuous": true},
      {"type": "Ball", "ballColors": )" +
                           colours + R"(, "_angle": )" + std::to_string(angle) + "}]}}";
  std::vector<eng::Error> errors;
  eng::TemplateRef t = w.loader.ParseTemplateText(json, "inline ball", errors);
  for (const eng::Error& e : errors) ADD_FAILURE() << e.Message();
  return t;
}

TEST(Ball, FliesAt15UnitsPerSecondAlongItsAngleAsAKinematicTrigger) {
  struct Case {
    float angle;
    eng::Vec2 velocity;
  };
  for (const Case& c : {Case{0.0f, {0.0f, 15.0f}}, Case{30.0f, {7.5f, 12.990381f}},
                        Case{-30.0f, {-7.5f, 12.990381f}}}) {
    SCOPED_TRACE(c.angle);
    World w;
    eng::SceneObject& ball = w.GetScene().Clone(*BallTemplate(w, c.angle));
    w.Frames(1);
    const auto* body = ball.GetComponent<eng::Rigidbody2D>();
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_NEAR(body->Velocity().x, c.velocity.x, 1e-5f);
    EXPECT_NEAR(body->Velocity().y, c.velocity.y, 1e-5f);
    EXPECT_TRUE(ball.GetComponent<eng::Collider2D>()->IsTrigger());
    // Gravity scale and collision detection stay as the template has them.
    EXPECT_EQ(body->GravityScale(), 0.5f);
    EXPECT_TRUE(body->Continuous());

    const eng::Vec3 start = ball.Position();
    w.Frames(60);  // one second
    EXPECT_NEAR(ball.Position().x - start.x, c.velocity.x, 0.3f);
    EXPECT_NEAR(ball.Position().y - start.y, c.velocity.y, 0.3f);
  }
}

TEST(Ball, TakesTheStoredBallColourAndKeepsThePowerItWasFiredWith) {
  struct Case {
    int stored;  // 0: nothing stored
    eng::Color colour;
  };
  for (const Case& c :
       {Case{0, {255, 0, 0, 255}}, Case{3, {0, 0, 255, 255}}, Case{2, {0, 255, 0, 255}}}) {
    SCOPED_TRACE(c.stored);
    World w;
    if (c.stored != 0) w.prefs.SetInt("SelectedBall", c.stored);
    eng::SceneObject& ball = w.GetScene().Clone(*BallTemplate(w, 0.0f));
    ball.GetComponent<Tovani::Ball>()->SetShootingPower(4);  // as the cannon does, before start-up
    w.Frames(1);
    EXPECT_EQ(ball.GetComponent<eng::SpriteDisplay>()->GetColor(), c.colour);
    EXPECT_EQ(ball.GetComponent<Tovani::Ball>()->ShootingPower(), 4);
  }
}

// The choice is read once and kept until the store changes: each ball must still take the
// choice stored when it was fired, whichever store it is fired from.
TEST(Ball, EveryBallTakesTheChoiceStoredWhenItIsFired) {
  World w;
  eng::TemplateRef ball = BallTemplate(w, 0.0f);
  auto fire = [&] {
    eng::SceneObject& b = w.GetScene().Clone(*ball);
    w.Frames(1);
    return b.GetComponent<eng::SpriteDisplay>()->GetColor();
  };
  EXPECT_EQ(fire(), (eng::Color{255, 0, 0, 255}));
  w.prefs.SetInt("SelectedBall", 3);  // the store screen's choice
  EXPECT_EQ(fire(), (eng::Color{0, 0, 255, 255}));
  EXPECT_EQ(fire(), (eng::Color{0, 0, 255, 255}));
  w.prefs.SetString("unrelated", "x");
  EXPECT_EQ(fire(), (eng::Color{0, 0, 255, 255}));
  w.prefs.DeleteKey("SelectedBall");
  EXPECT_EQ(fire(), (eng::Color{255, 0, 0, 255}));
  w.prefs.SetInt("SelectedBall", 2);
  w.prefs.DeleteAll();
  EXPECT_EQ(fire(), (eng::Color{255, 0, 0, 255}));

  World other;  // another store, with its own choice
  other.prefs.SetInt("SelectedBall", 2);
  eng::SceneObject& b = other.GetScene().Clone(*BallTemplate(other, 0.0f));
  other.Frames(1);
  EXPECT_EQ(b.GetComponent<eng::SpriteDisplay>()->GetColor(), (eng::Color{0, 255, 0, 255}));
}

TEST(Ball, ADamagedStoredChoiceTakesTheNearestColourAndSaysSo) {
  for (int stored : {0, 7, -2}) {
    SCOPED_TRACE(stored);
    World w;
    w.prefs.SetInt("SelectedBall", stored);
    eng::log::CaptureLog log;
    eng::SceneObject& ball = w.GetScene().Clone(*BallTemplate(w, 0.0f));
    w.Frames(1);
    const eng::Color expected =
        stored > 3 ? eng::Color{0, 0, 255, 255} : eng::Color{255, 0, 0, 255};
    EXPECT_EQ(ball.GetComponent<eng::SpriteDisplay>()->GetColor(), expected);
    EXPECT_TRUE(log.Contains(spdlog::level::warn, "SelectedBall " + std::to_string(stored)));
  }
}

TEST(Ball, AnUntaggedBallSaysSoAndStillFlies) {
  World w;
  eng::log::CaptureLog log;
  eng::SceneObject& ball = w.GetScene().Clone(*BallTemplate(w, 0.0f, "Block"));
  w.Frames(1);
  EXPECT_TRUE(log.Contains(spdlog::level::err, "Ball has to be tagged as Ball"));
  EXPECT_NEAR(ball.GetComponent<eng::Rigidbody2D>()->Velocity().y, 15.0f, 1e-5f);
}

TEST(BallSink, DestroysWhatIsTaggedBallAndLeavesEverythingElse) {
  // Identical bodies sitting in the sink from the start, so each one's contact begins at the
  // first step; only the tag differs.
  struct Case {
    const char* tag;
    bool destroyed;
  };
  for (const Case& c :
       {Case{"Ball", true}, Case{"Block", false}, Case{"PowerUp", false}, Case{"", false}}) {
    SCOPED_TRACE(c.tag);
    World w;
    w.Load(std::string(R"({"objects": [
      {"name": "BallSink", "position": [0, 5],
       "components": [{"type": "BoxCollider2D", "size": [6, 1]}, {"type": "BallDestructor"}]},
      {"name": "Visitor", "tag": ")") +
           c.tag + R"(", "position": [1, 5],
       "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
                      {"type": "CircleCollider2D", "radius": 0.2, "isTrigger": true}]}]})");
    w.Frames(1);
    EXPECT_TRUE(w.Get("BallSink").GetComponent<eng::Collider2D>()->IsTrigger());
    w.Frames(3);
    EXPECT_EQ(w.Count("Visitor"), c.destroyed ? 0 : 1);
  }
}

TEST(BallSink, BallsThatMissEverythingAreSweptOnceTheyReachIt) {
  World w;
  w.Load(R"({"objects": [
    {"name": "BallSink", "position": [0, 6],
     "components": [{"type": "BoxCollider2D", "size": [12, 1]}, {"type": "BallDestructor"}]}]})");
  std::vector<eng::Error> errors;
  for (const char* name : {"ball_straight", "ball_left", "ball_right"}) {
    w.GetScene().Clone(*w.loader.LoadTemplate(name, errors)).SetPosition({0.0f, -4.0f, 0.0f});
  }
  ASSERT_TRUE(errors.empty());
  w.Frames(30);  // 7.5 units: not there yet
  EXPECT_EQ(w.Count("BallStraight") + w.Count("BallLeft") + w.Count("BallRight"), 3);
  w.Frames(30);
  EXPECT_EQ(w.Count("BallStraight") + w.Count("BallLeft") + w.Count("BallRight"), 0);
}

}  // namespace
}  // namespace player_test
