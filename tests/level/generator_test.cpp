// Generator: the hit-point range, the opening wall, the climbing rows and the power-ups, checked
// against a mirror of the engine's random source (hit points before colour, kind before x).
#include "src/level/generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "src/game/data.h"
#include "src/game/game_manager.h"
#include "src/level/block.h"
#include "src/player/ball.h"
#include "src/player/camera_behaviour.h"
#include "tests/level/level_world.h"
#include "tests/support/inline_scene.h"

namespace {

using level_test::LevelWorld;
using Tovani::Block;

constexpr std::uint64_t kSeed = 77;
constexpr float kCannonY = -3.0f;
constexpr float kD = 4.0f;

// The camera does not carry the cannon here, so each test sets the cannon's height itself.
constexpr const char* kGeneratorScene = R"({"objects": [
  {"name": "GameManager", "tag": "GameManager",
   "components": [{"type": "GameManager", "_withData": false}]},
  {"name": "Main Camera", "tag": "MainCamera",
   "components": [{"type": "Camera", "orthographicSize": 5},
                  {"type": "CameraBehaviour", "_gameManager": "GameManager"}]},
  {"name": "Cannon", "position": [0, -3, 0]},
  {"name": "Generator",
   "components": [{"type": "Generator", "_player": "Cannon", "_cameraBehaivour": "Main Camera",
                   "_blockTemplate": "block", "_powerUpSpeedTemplate": "powerup_speed",
                   "_powerUpPowerTemplate": "powerup_power",
                   "_powerUpTripleTemplate": "powerup_triple"}]}
]})";

class GeneratorTest : public ::testing::Test {
 protected:
  // Stores the upgrade levels, loads the scene and starts the run (the wall is laid).
  void Start(float speed = 1.0f, int power = 1) {
    world.GetEngine().GetRandom().Seed(kSeed);
    mirror.Seed(kSeed);
    Tovani::Data::SetShootingSpeed(speed);
    Tovani::Data::SetShootingPower(power);
    world.Load(kGeneratorScene);
    generator = world.GetScene().Find("Generator")->GetComponent<Tovani::Generator>();
    cannon = world.GetScene().Find("Cannon");
    const auto* view =
        world.GetScene().Find("Main Camera")->GetComponent<Tovani::CameraBehaviour>();
    width = view->WorldScreenWidth();
    left = view->BoundsWidth().x;
    right = view->BoundsWidth().y;
    world.Frame();  // start-ups: the generator registers
    Tovani::FindGameManager(world.GetScene())->PlayButton();
    world.Frame();  // the run starts
  }
  void RaiseCannonTo(float y) {
    cannon->SetPosition({0.0f, y, 0.0f});
    world.Frame();
  }
  std::vector<Block*> Blocks() {
    std::vector<Block*> out;
    for (eng::SceneObject* o : world.Tagged("Block")) out.push_back(o->GetComponent<Block>());
    return out;
  }
  std::vector<std::int64_t> RowSizes() const {
    std::vector<std::int64_t> out;
    for (const auto& e : world.Events("row")) out.push_back(e.value);
    return out;
  }
  // The next block's draws: its hit points, then its colour.
  void ExpectDrawsOf(const Block& block, bool quartered) {
    int hp = mirror.Range(generator->MinBlockXP(), generator->MaxBlockXP());
    if (quartered) hp = std::max(1, hp / 4);
    EXPECT_EQ(block.Hp(), hp);
    EXPECT_EQ(static_cast<int>(block.ColorType()), mirror.Range(0, 5));
  }

  LevelWorld world{kSeed};
  eng::Random mirror{kSeed};
  Tovani::Generator* generator = nullptr;
  eng::SceneObject* cannon = nullptr;
  float width = 0.0f;
  float left = 0.0f;
  float right = 0.0f;
};

TEST_F(GeneratorTest, HitPointRangeFollowsTheUpgradeLevelsAndTheWallIsQuartered) {
  struct Case {
    float speed;
    int power;
    int min;
    int max;
  };
  for (const Case c : {Case{1.0f, 1, 1, 4}, Case{1.2f, 1, 1, 4}, Case{4.9999995f, 1, 4, 19},
                       Case{1.0f, 2, 2, 8}, Case{1.4f, 1, 1, 5}, Case{1.0f, 10, 10, 40},
                       // A speed the shop cannot give (below 1.0) is read as 1.0.
                       Case{0.8f, 1, 1, 4}, Case{0.5f, 1, 1, 4},
                       // 1.4f x 5 rounds up to 7 in single precision; in double it stays below.
                       Case{1.4f, 5, 7, 28}}) {
    SCOPED_TRACE(::testing::Message() << "speed " << c.speed << ", power " << c.power);
    Start(c.speed, c.power);
    EXPECT_EQ(generator->MinBlockXP(), c.min);
    EXPECT_EQ(generator->MaxBlockXP(), c.max);
    const std::vector<Block*> wall = Blocks();
    ASSERT_EQ(wall.size(), 15u);
    for (const Block* block : wall) ExpectDrawsOf(*block, /*quartered=*/true);
    if (c.max == 4) {
      for (const Block* block : wall) EXPECT_EQ(block->Hp(), 1) << "every quarter of 1..3 is 0";
    }
  }
}

// The levels and the sound setting are those of the moment Play is pressed, not of the scene
// load (the shop and the settings change them in between), and every block gets that setting.
TEST_F(GeneratorTest, LevelsAndSoundAreReadWhenTheRunStarts) {
  struct Case {
    bool soundAtRunStart;
    int hitSoundsPerHit;
  };
  for (const Case c : {Case{false, 0}, Case{true, 1}}) {
    SCOPED_TRACE(c.soundAtRunStart ? "sound on" : "sound off");
    LevelWorld& fresh = world;  // each case loads the scene afresh
    Tovani::Data::SetShootingSpeed(1.0f);
    Tovani::Data::SetShootingPower(1);
    c.soundAtRunStart ? Tovani::Data::DisableSound() : Tovani::Data::EnableSound();
    fresh.Load(kGeneratorScene);
    fresh.Frame();  // start-ups, with the old levels and setting
    Tovani::Data::SetShootingPower(10);
    c.soundAtRunStart ? Tovani::Data::EnableSound() : Tovani::Data::DisableSound();
    Tovani::FindGameManager(fresh.GetScene())->PlayButton();
    fresh.Frame();

    const auto* gen = fresh.GetScene().Find("Generator")->GetComponent<Tovani::Generator>();
    EXPECT_EQ(gen->MinBlockXP(), 10);
    EXPECT_EQ(gen->MaxBlockXP(), 40);
    eng::TemplateRef ball =
        eng::test::TemplateFromJson(fresh.Registry(), R"({"object": {"name": "Ball", "tag": "Ball",
        "components": [{"type": "Ball", "ballColors": ["#FFFFFF"]}]}})");
    const std::vector<eng::SceneObject*> blocks = fresh.Tagged("Block");
    ASSERT_EQ(blocks.size(), 15u);
    for (eng::SceneObject* block : blocks) {
      eng::SceneObject& b = fresh.GetScene().Clone(*ball);
      b.GetComponent<Tovani::Ball>()->SetShootingPower(1);  // every wall block has more
      block->SendTriggerBegin(b);
      EXPECT_EQ(block->GetComponent<eng::AudioSource>()->PlayCount(), c.hitSoundsPerHit);
    }
  }
}

TEST_F(GeneratorTest, OpeningWallIsThreeTouchingRowsOfFiveAcrossTheView) {
  Start();
  const float size = width / 5.0f;
  const std::vector<Block*> wall = Blocks();
  ASSERT_EQ(wall.size(), 15u);
  float rowY = kCannonY + 2.0f * kD;
  for (int row = 0; row < 3; ++row) {
    for (int j = 0; j < 5; ++j) {
      const eng::SceneObject& o = wall[static_cast<std::size_t>(row * 5 + j)]->Object();
      EXPECT_FLOAT_EQ(o.Position().x, left + width / 10.0f + static_cast<float>(j) * size);
      EXPECT_FLOAT_EQ(o.Position().y, rowY);
      EXPECT_FLOAT_EQ(o.LossyScale().x, size) << "the block sprite is one unit wide";
    }
    rowY += size;
  }
  EXPECT_FLOAT_EQ(generator->CurrentBlockPositionY(), kCannonY + 3.0f * kD + 3.0f * size);
  EXPECT_EQ(RowSizes(), (std::vector<std::int64_t>{5, 5, 5}));
  EXPECT_EQ(generator->GenerationCount(), 1);
}

TEST_F(GeneratorTest, RowIsLaidOnlyWhenTheCannonRisesStrictlyMoreThanTheDistance) {
  Start();
  const float firstRowY = generator->CurrentBlockPositionY();
  RaiseCannonTo(kCannonY + kD);
  EXPECT_EQ(Blocks().size(), 15u) << "exactly d lays nothing";
  const float justAbove = std::nextafter(kCannonY + kD, 100.0f);
  RaiseCannonTo(justAbove);
  const std::vector<Block*> blocks = Blocks();
  ASSERT_EQ(blocks.size(), 20u);
  EXPECT_FLOAT_EQ(blocks.back()->Object().Position().y, firstRowY);
  EXPECT_FLOAT_EQ(generator->CurrentBlockPositionY(), firstRowY + kD);
  // Each trigger counts from the cannon's height at the last one, not from that one's threshold.
  RaiseCannonTo(7.0f);  // 6 above the last trigger
  ASSERT_EQ(Blocks().size(), 25u);
  RaiseCannonTo(10.5f);  // more than 2d above the threshold, less than d above 7
  EXPECT_EQ(Blocks().size(), 25u);
  RaiseCannonTo(11.001f);
  EXPECT_EQ(Blocks().size(), 30u);
}

TEST_F(GeneratorTest, SixthClimbingRowHasFiveBlocksAndTheSeventhSix) {
  Start();
  float y = kCannonY;
  float rowY = generator->CurrentBlockPositionY();
  for (int k = 1; k <= 7; ++k) {
    rowY = generator->CurrentBlockPositionY();
    y += kD + 0.01f;
    RaiseCannonTo(y);
  }
  EXPECT_EQ(RowSizes(), (std::vector<std::int64_t>{5, 5, 5, 5, 5, 5, 5, 5, 5, 6}));
  const std::vector<Block*> blocks = Blocks();
  ASSERT_EQ(blocks.size(), 15u + 6u * 5u + 6u);
  const float size = width / 6.0f;
  for (int j = 0; j < 6; ++j) {
    const eng::SceneObject& o = blocks[blocks.size() - 6 + static_cast<std::size_t>(j)]->Object();
    EXPECT_FLOAT_EQ(o.Position().x, left + width / 12.0f + static_cast<float>(j) * size);
    EXPECT_FLOAT_EQ(o.Position().y, rowY);
    EXPECT_FLOAT_EQ(o.LossyScale().x, size);
  }
}

TEST_F(GeneratorTest, PowerUpsFollowTheRowAndStayInsideTheMargins) {
  Start();
  const char* names[] = {"PowerUpSpeed", "PowerUpPower", "PowerUpTriple"};
  for (int i = 0; i < 15; ++i) ExpectDrawsOf(*Blocks()[static_cast<std::size_t>(i)], true);
  float y = kCannonY;
  for (int trigger = 1; trigger <= 40; ++trigger) {
    SCOPED_TRACE(::testing::Message() << "power-up " << trigger);
    const std::size_t before = Blocks().size();
    y += 25.5f;
    RaiseCannonTo(y);  // one frame: a row first, then a power-up
    const std::vector<Block*> blocks = Blocks();
    ASSERT_GT(blocks.size(), before);
    for (std::size_t b = before; b < blocks.size(); ++b) ExpectDrawsOf(*blocks[b], false);

    const std::vector<eng::SceneObject*> powerUps = world.Tagged("PowerUp");
    ASSERT_EQ(powerUps.size(), static_cast<std::size_t>(trigger));
    const eng::SceneObject& p = *powerUps.back();
    EXPECT_EQ(p.Name(), names[mirror.Range(0, 3)]);
    const float x = mirror.Range(left + 0.3f, right - 0.3f);
    EXPECT_EQ(p.Position().x, x);
    EXPECT_GE(p.Position().x, left + 0.3f);
    EXPECT_LE(p.Position().x, right - 0.3f);
    EXPECT_FLOAT_EQ(p.Position().y, generator->CurrentBlockPositionY() + kD * 0.5f);
  }
}

TEST_F(GeneratorTest, EndOfRunKeepsWhatWasLaidAndAGoneCannonLaysNoMore) {
  Start();
  RaiseCannonTo(kCannonY + 30.0f);
  const std::size_t blocks = Blocks().size();
  ASSERT_EQ(world.Tagged("PowerUp").size(), 1u);
  Tovani::FindGameManager(world.GetScene())->EndGame();
  world.GetScene().Destroy(*cannon);
  for (int i = 0; i < 3; ++i) world.Frame();
  EXPECT_EQ(Blocks().size(), blocks);
  EXPECT_EQ(world.Tagged("PowerUp").size(), 1u);
  EXPECT_EQ(world.Events("row").size(), 4u);
}

}  // namespace
