// Block: shades at creation and as the hit points fall, hits and breaks, the sweeper, sounds.
#include "src/level/block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/world_text.h"
#include "src/game/compact_number.h"
#include "src/game/game_manager.h"
#include "src/player/ball.h"
#include "tests/level/level_world.h"
#include "tests/support/inline_scene.h"

namespace {

using level_test::LevelWorld;
using Tovani::Block;

// A block with four shades per colour, an inline copy of what the template needs, and a
// controller that keeps no data.
constexpr const char* kBlockScene = R"({"objects": [
  {"name": "GameManager", "tag": "GameManager",
   "components": [{"type": "GameManager", "_withData": false}]},
  {"name": "Block", "tag": "Block",
   "components": [
     {"type": "SpriteDisplay", "sprite": "art/block_blue_4.svg"},
     {"type": "BoxCollider2D", "isTrigger": true},
     {"type": "AudioSource", "clip": "sounds/hit.wav"},
     {"type": "Block", "_spriteRenderer": "Block", "_xpText": "Block/Label", "_hitSound": "Block",
      "_crashSoundObject": "Block/BreakSound", "_destroyParticle": "block_break_effect",
      "Blue": ["art/block_blue_1.svg", "art/block_blue_2.svg", "art/block_blue_3.svg", "art/block_blue_4.svg"],
      "Green": ["art/block_green_1.svg", "art/block_green_2.svg", "art/block_green_3.svg", "art/block_green_4.svg"],
      "LightGreen": ["art/block_lightgreen_1.svg", "art/block_lightgreen_2.svg", "art/block_lightgreen_3.svg", "art/block_lightgreen_4.svg"],
      "Yellow": ["art/block_yellow_1.svg", "art/block_yellow_2.svg", "art/block_yellow_3.svg", "art/block_yellow_4.svg"],
      "Purple": ["art/block_purple_1.svg", "art/block_purple_2.svg", "art/block_purple_3.svg", "art/block_purple_4.svg"]}],
   "children": [
     {"name": "Label", "components": [{"type": "WorldText"}]},
     {"name": "BreakSound", "components": [{"type": "AudioSource", "clip": "sounds/break.wav"}]}]},
  {"name": "Sweeper", "tag": "BlockDestructor"},
  {"name": "Pickup", "tag": "PowerUp"},
  {"name": "Plain"}
]})";

class BlockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Load(kBlockScene);
    blockObject = world.GetScene().Find("Block");
    ASSERT_NE(blockObject, nullptr);
    block = blockObject->GetComponent<Block>();
    breakSound = world.GetScene().Find("BreakSound");
    ball =
        eng::test::TemplateFromJson(world.Registry(), R"({"object": {"name": "Ball", "tag": "Ball",
        "components": [{"type": "Ball", "ballColors": ["#FFFFFF"]}]}})");
  }

  // Index of the shown sprite in the list of the block's colour; -1 when it is none of them.
  int ShadeIndex() const {
    const auto& shades = block->Shades(block->ColorType());
    const auto* display = blockObject->GetComponent<eng::SpriteDisplay>();
    const auto it = std::find(shades.begin(), shades.end(), display->GetSprite());
    return it == shades.end() ? -1 : static_cast<int>(it - shades.begin());
  }
  std::string Label() {
    return world.GetScene().Find("Label")->GetComponent<eng::WorldText>()->Text();
  }
  int Score() { return Tovani::FindGameManager(world.GetScene())->CurrentScore(); }
  int HitSounds() const { return blockObject->GetComponent<eng::AudioSource>()->PlayCount(); }
  int BreakSounds() const { return breakSound->GetComponent<eng::AudioSource>()->PlayCount(); }
  std::size_t Effects() { return world.Named("BlockBreakEffect").size(); }

  // A fresh ball of that power touching the block; returns the ball.
  eng::SceneObject& Hit(int power) {
    eng::SceneObject& b = world.GetScene().Clone(*ball);
    b.GetComponent<Tovani::Ball>()->SetShootingPower(power);
    blockObject->SendTriggerBegin(b);
    return b;
  }

  LevelWorld world;
  eng::SceneObject* blockObject = nullptr;
  Block* block = nullptr;
  eng::SceneObject* breakSound = nullptr;
  eng::TemplateRef ball;
};

TEST_F(BlockTest, StartingShadeAndStepFollowTheStartingHitPoints) {
  // m = 3, L = 4: from m x (L - 1) = 9 on, the top shade and a step of hp / (L + 1).
  struct Case {
    int hp;
    int shade;
    int step;
  };
  for (const Case c : {Case{9, 3, 1}, Case{8, 2, 3}, Case{0, 0, 3}, Case{1, 0, 3}, Case{2, 0, 3},
                       Case{3, 1, 3}, Case{7, 2, 3}, Case{20, 3, 4}, Case{-3, 0, 3}}) {
    block->SetColorAndHP(c.hp);
    EXPECT_EQ(block->Hp(), c.hp);
    EXPECT_EQ(ShadeIndex(), c.shade) << "hp " << c.hp;
    EXPECT_EQ(block->TransitionColorXPValue(), c.step) << "hp " << c.hp;
  }
}

TEST_F(BlockTest, ShadeStepsDownAsHitsLowerTheHitPoints) {
  // Created with 20: top shade until below 4 x 3 = 12, then 2 below 12, 1 below 8, 0 below 4.
  // Created with 7: shade 2 and a step of 3, so 1 below 6 and 0 below 3.
  struct Case {
    int start;
    std::vector<int> shadeAfterEachHit;
  };
  for (const Case& c : {Case{20, {3, 3, 3, 3, 3, 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1, 0, 0, 0}},
                        Case{7, {2, 1, 1, 1, 0, 0}}}) {
    block->SetColorAndHP(c.start);
    for (std::size_t i = 0; i < c.shadeAfterEachHit.size(); ++i) {
      Hit(1);
      EXPECT_EQ(ShadeIndex(), c.shadeAfterEachHit[i])
          << "start " << c.start << ", hp " << block->Hp();
    }
  }
}

TEST_F(BlockTest, LabelUsesTheKFormOnly) {
  const std::string sep = Tovani::UserDecimalSeparator();
  struct Case {
    int hp;
    std::string label;
  };
  for (const Case& c : {Case{999, "999"}, Case{1000, "1" + sep + "0k"},
                        Case{1000000, "1000" + sep + "0k"}, Case{-3, "-3"}, Case{0, "0"}}) {
    block->SetColorAndHP(c.hp);
    EXPECT_EQ(Label(), c.label);
  }
}

TEST_F(BlockTest, EachBallTakesItsPowerScoresItInFullAndBreaksAtZeroOrBelow) {
  struct Case {
    int hp;
    int power;
    std::string label;  // just before the block goes
    bool breaks;
  };
  for (const Case& c : {Case{5, 3, "2", false}, Case{3, 3, "0", true}, Case{4, 10, "-6", true},
                        Case{1, 1, "0", true}}) {
    SetUp();
    block->SetColorAndHP(c.hp);
    const int before = Score();
    const std::size_t breaksBefore = world.Events("break").size();
    eng::SceneObject& b = Hit(c.power);

    EXPECT_EQ(Score(), before + c.power) << "the score takes the ball's full power";
    EXPECT_EQ(Label(), c.label);
    EXPECT_TRUE(b.IsDestroying()) << "the ball is spent";
    EXPECT_EQ(blockObject->IsDestroying(), c.breaks);
    EXPECT_EQ(HitSounds(), c.breaks ? 0 : 1);
    EXPECT_EQ(BreakSounds(), c.breaks ? 1 : 0);
    EXPECT_EQ(Effects(), c.breaks ? 1u : 0u);
    const auto breaks = world.Events("break");
    ASSERT_EQ(breaks.size() - breaksBefore, c.breaks ? 1u : 0u);
    if (c.breaks) {
      EXPECT_EQ(breaks.back().value, c.hp - c.power) << "hp after the breaking hit";
    }
  }
}

TEST_F(BlockTest, BreakSoundOutlivesTheBlockForTheLengthOfItsClip) {
  block->SetColorAndHP(1);
  Hit(1);
  EXPECT_EQ(breakSound->Parent(), nullptr) << "detached from the block";
  const double length = breakSound->GetComponent<eng::AudioSource>()->Clip()->LengthSeconds();
  ASSERT_GT(length, 0.05);
  const eng::Ref<eng::SceneObject> gone(blockObject);
  const eng::Ref<eng::SceneObject> sound(breakSound);
  world.Frame();
  EXPECT_FALSE(gone) << "the block goes at the end of its frame";
  ASSERT_TRUE(sound);
  while (world.GetEngine().GetTime().time < length - 0.05) world.Frame();
  EXPECT_TRUE(sound) << "still playing";
  for (int i = 0; i < 10; ++i) world.Frame();
  EXPECT_FALSE(sound) << "gone once its clip has played";
}

TEST_F(BlockTest, WithSoundOffHitsAndBreaksAreSilentButTheEffectStays) {
  block->WithSound(false);
  block->SetColorAndHP(2);
  Hit(1);
  Hit(1);
  EXPECT_EQ(HitSounds(), 0);
  EXPECT_EQ(BreakSounds(), 0);
  EXPECT_EQ(breakSound->Parent(), blockObject) << "the silent break sound goes with the block";
  EXPECT_TRUE(blockObject->IsDestroying());
  EXPECT_EQ(Effects(), 1u);
}

TEST_F(BlockTest, SweeperRemovesTheBlockWithoutScoreOrSound) {
  block->SetColorAndHP(5);
  blockObject->SendTriggerBegin(*world.GetScene().Find("Sweeper"));
  EXPECT_TRUE(blockObject->IsDestroying());
  EXPECT_EQ(Score(), 0);
  EXPECT_EQ(HitSounds() + BreakSounds(), 0);
  EXPECT_EQ(Effects(), 1u);
  EXPECT_TRUE(world.Events("break").empty()) << "swept, not broken";
}

TEST_F(BlockTest, OtherObjectsLeaveTheBlockAsItIs) {
  block->SetColorAndHP(5);
  for (const char* name : {"Pickup", "Plain", "GameManager"}) {
    blockObject->SendTriggerBegin(*world.GetScene().Find(name));
  }
  EXPECT_EQ(block->Hp(), 5);
  EXPECT_FALSE(blockObject->IsDestroying());
  EXPECT_EQ(Score(), 0);
  EXPECT_EQ(Effects(), 0u);
}

TEST_F(BlockTest, SpentBallsAndBrokenBlocksCountOnce) {
  // Several contacts of one physics step: a ball already spent on a block scores nowhere else,
  // and a block already broken takes no further balls.
  block->SetColorAndHP(3);
  eng::SceneObject& spent = Hit(1);
  blockObject->SendTriggerBegin(spent);
  EXPECT_EQ(block->Hp(), 2);
  Hit(5);
  Hit(5);
  EXPECT_EQ(Score(), 6);
  EXPECT_EQ(world.Events("break").size(), 1u);
  EXPECT_EQ(Effects(), 1u);
}

TEST_F(BlockTest, ColliderTurnsSolidWhenTheBlockStarts) {
  auto* collider = blockObject->GetComponent<eng::BoxCollider2D>();
  ASSERT_TRUE(collider->IsTrigger());
  world.Frame();
  EXPECT_FALSE(collider->IsTrigger());
}

TEST_F(BlockTest, SizeScalesByTheShownSpriteWidth) {
  block->SetSize(1.125f);
  EXPECT_EQ(blockObject->LocalScale(), (eng::Vec3{1.125f, 1.125f, 0.0f}));
  EXPECT_TRUE(blockObject->GetComponent<eng::SpriteDisplay>()->PointFilter());
  // A picture 0.8 units wide (80 pixels at 100 a unit) needs a larger scale for the same size.
  const eng::TemplateRef narrow =
      eng::test::TemplateFromJson(world.Registry(), R"({"object": {"name": "Narrow", "components": [
        {"type": "SpriteDisplay", "sprite": "art/powerup_power.svg"}]}})");
  auto* display = blockObject->GetComponent<eng::SpriteDisplay>();
  display->SetSprite(
      world.GetScene().Clone(*narrow).GetComponent<eng::SpriteDisplay>()->GetSprite());
  ASSERT_FLOAT_EQ(display->Bounds().x, 0.8f);
  block->SetSize(1.125f);
  EXPECT_FLOAT_EQ(blockObject->LocalScale().x, 1.125f / 0.8f);
  EXPECT_FLOAT_EQ(blockObject->LocalScale().y, 1.125f / 0.8f);
}

// Colours with one and two shades: the top shade from m x (L - 1) on, with a step of
// hp / (L + 1); below it the shade hp / 3.
TEST(BlockShades, ListsOfOneAndTwoShadesStepByTheirLength) {
  struct Case {
    int shades;
    int hp;
    int shade;
    int step;
    std::vector<int> shadeAfterEachHit;  // hits of 1
  };
  const std::vector<Case> cases = {
      {1, 0, 0, 0, {}},
      {1, 7, 0, 3, {0, 0, 0}},  // 7 / (1 + 1)
      {2, 2, 0, 3, {0}},
      {2, 3, 1, 1, {1, 1}},  // 3 / (2 + 1): the first shade only below 1
      {2, 20, 1, 6, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}},  // below 6 at 5
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.shades << " shades, hp " << c.hp);
    std::string list = R"(["art/block_blue_1.svg")";
    if (c.shades == 2) list += R"(, "art/block_blue_2.svg")";
    list += "]";
    LevelWorld world;
    world.Load(R"({"objects": [
      {"name": "GameManager", "tag": "GameManager",
       "components": [{"type": "GameManager", "_withData": false}]},
      {"name": "Block", "tag": "Block", "components": [
        {"type": "SpriteDisplay", "sprite": "art/block_blue_4.svg"},
        {"type": "Block", "_spriteRenderer": "Block", "Blue": )" +
               list + R"(, "Green": )" + list + R"(, "LightGreen": )" + list + R"(, "Yellow": )" +
               list + R"(, "Purple": )" + list + "}]}]}");
    eng::SceneObject* object = world.GetScene().Find("Block");
    Block* block = object->GetComponent<Block>();
    const auto* display = object->GetComponent<eng::SpriteDisplay>();
    const auto shade = [&] {
      const auto& shades = block->Shades(block->ColorType());
      const auto it = std::find(shades.begin(), shades.end(), display->GetSprite());
      return it == shades.end() ? -1 : static_cast<int>(it - shades.begin());
    };
    ASSERT_EQ(static_cast<int>(block->Shades(block->ColorType()).size()), c.shades);
    block->SetColorAndHP(c.hp);
    EXPECT_EQ(shade(), c.shade);
    EXPECT_EQ(block->TransitionColorXPValue(), c.step);
    eng::TemplateRef ball =
        eng::test::TemplateFromJson(world.Registry(), R"({"object": {"name": "Ball", "tag": "Ball",
        "components": [{"type": "Ball", "_shootingPower": 1, "ballColors": ["#FFFFFF"]}]}})");
    for (std::size_t i = 0; i < c.shadeAfterEachHit.size(); ++i) {
      object->SendTriggerBegin(world.GetScene().Clone(*ball));
      EXPECT_EQ(shade(), c.shadeAfterEachHit[i]) << "hp " << block->Hp();
    }
  }
}

}  // namespace
