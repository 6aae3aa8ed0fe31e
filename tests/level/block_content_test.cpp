// The real block template and break effect, with real balls flying in the physics world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/anim/hit_pop.h"
#include "engine/audio/audio_source.h"
#include "engine/content/content_loader.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_display.h"
#include "engine/render/world_text.h"
#include "src/game/game_manager.h"
#include "src/game/tags.h"
#include "src/level/block.h"
#include "src/player/ball.h"
#include "tests/level/level_world.h"
#include "tests/support/inline_scene.h"

namespace {

using level_test::LevelWorld;
using Tovani::Block;
using Color = Tovani::GameColors::BlockColorType;

class BlockContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.GetEngine().AddSystem(physics);
    world.GetEngine().SetService<eng::PhysicsWorld>(&physics);
    world.Load(R"({"objects": [{"name": "GameManager", "tag": "GameManager",
                                "components": [{"type": "GameManager", "_withData": false}]}]})");
    blockTemplate = Load("block");
    ballTemplate = Load("ball_straight");
  }
  void TearDown() override {
    world.GetEngine().SetService<eng::PhysicsWorld>(nullptr);
    world.GetEngine().RemoveSystem(physics);
  }
  eng::TemplateRef Load(std::string_view name) {
    std::vector<eng::Error> errors;
    eng::TemplateRef t = loader.LoadTemplate(name, errors);
    EXPECT_TRUE(errors.empty()) << errors.front().Message();
    return t;
  }
  Block& PlaceBlock(eng::Vec2 at, int hp) {
    Block& block = *world.GetScene().Clone(*blockTemplate).GetComponent<Block>();
    block.SetSize(1.125f);
    block.SetPosition(at.x, at.y);
    block.WithSound(true);
    block.SetColorAndHP(hp);
    return block;
  }
  // The game controller and a sweeper shaped like the game scene's: a kinematic trigger box of
  // that width at height y, moved by code.
  void LoadSweeper(float y, float width) {
    world.Load(R"({"objects": [
      {"name": "GameManager", "tag": "GameManager",
       "components": [{"type": "GameManager", "_withData": false}]},
      {"name": "BlockDestructor", "tag": "BlockDestructor",
       "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0},
                      {"type": "BoxCollider2D", "size": [)" +
               std::to_string(width) + R"(, 2.5], "isTrigger": true}]}]})");
    world.GetScene().Find("BlockDestructor")->SetPosition({0.0f, y, 0.0f});
  }
  void FireBall(eng::Vec2 from, int power) {
    eng::SceneObject& ball = world.GetScene().Clone(*ballTemplate);
    ball.SetPosition({from.x, from.y, 0.0f});
    ball.GetComponent<Tovani::Ball>()->SetShootingPower(power);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame();
  }
  int Score() { return Tovani::FindGameManager(world.GetScene())->CurrentScore(); }

  eng::PhysicsWorld physics{{0.0f, 0.0f}};
  LevelWorld world;
  eng::ContentLoader loader{eng::test::SourceContentRoot(), world.Registry()};
  eng::TemplateRef blockTemplate;
  eng::TemplateRef ballTemplate;
};

TEST_F(BlockContentTest, TemplateHasFiveDistinctColoursOfFourEqualWidthShadesAtLeast) {
  const Block& block = PlaceBlock({0.0f, 0.0f}, 3);
  const eng::SceneObject& object = block.Object();
  EXPECT_EQ(object.Tag(), Tovani::Tags::Block);
  ASSERT_NE(object.GetComponent<eng::BoxCollider2D>(), nullptr);
  const float width = object.GetComponent<eng::SpriteDisplay>()->GetSprite()->WorldSize().x;
  std::set<std::string> files;
  for (Color c : {Color::BLUE, Color::GREEN, Color::LIGHTGREEN, Color::YELLOW, Color::PURPLE}) {
    const auto& shades = block.Shades(c);
    EXPECT_GE(shades.size(), 4u);
    for (const eng::SpriteRef& s : shades) {
      ASSERT_NE(s, nullptr);
      EXPECT_FLOAT_EQ(s->WorldSize().x, width) << s->file << ": rows tile only with equal widths";
      EXPECT_TRUE(files.insert(s->file.string()).second) << s->file << " is used twice";
    }
    // Lowest-HP shade first: the art numbers its shades from the lightest (fewest points) up.
    EXPECT_NE(shades.front()->file.stem().string().find("_1"), std::string::npos);
  }
  for (const eng::SceneObject* child :
       {object.FindChild("Label"), object.FindChild("BreakSound")}) {
    ASSERT_NE(child, nullptr);
  }
  const auto* label = object.FindChild("Label")->GetComponent<eng::WorldText>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Text(), "3");
  EXPECT_GT(label->OutlineWidth(), 0.0f) << "an outline keeps the number readable on every shade";
}

TEST_F(BlockContentTest, BallsFlyIntoTheSolidBlockScoreAndBreakItWithEffectAndSound) {
  Block& block = PlaceBlock({0.0f, 3.0f}, 5);
  const eng::Ref<eng::SceneObject> sound(block.Object().FindChild("BreakSound"));
  const eng::Ref<eng::SceneObject> blockRef(&block.Object());
  Frames(1);
  EXPECT_FALSE(block.Object().GetComponent<eng::BoxCollider2D>()->IsTrigger());

  FireBall({0.0f, 0.0f}, 3);
  Frames(30);
  ASSERT_TRUE(blockRef);
  EXPECT_EQ(block.Hp(), 2);
  EXPECT_EQ(Score(), 3);
  EXPECT_EQ(block.Object().GetComponent<eng::AudioSource>()->PlayCount(), 1) << "the hit sound";
  EXPECT_TRUE(world.Tagged(Tovani::Tags::Ball).empty()) << "the ball is spent";

  FireBall({0.0f, 0.0f}, 3);
  for (int i = 0; i < 30 && blockRef; ++i) world.Frame();
  EXPECT_FALSE(blockRef) << "broken";
  EXPECT_EQ(Score(), 6);
  ASSERT_TRUE(sound) << "the break sound outlives the block";
  EXPECT_EQ(sound->GetComponent<eng::AudioSource>()->PlayCount(), 1);
  const auto effects = world.Named("BlockBreakEffect");
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_FLOAT_EQ(effects[0]->Position().y, 3.0f);
  const auto* emitter = effects[0]->GetComponent<eng::ParticleEmitter>();
  ASSERT_NE(emitter, nullptr);
  EXPECT_FALSE(emitter->Particles().empty()) << "the effect bursts when it starts";
  Frames(static_cast<int>(emitter->Duration() * 60.0f) + 2);
  EXPECT_TRUE(world.Named("BlockBreakEffect").empty()) << "the effect removes itself";
}

TEST_F(BlockContentTest, KinematicTriggerSweeperRemovesTheBlocksItMeetsWithoutScoring) {
  LoadSweeper(-3.0f, 12.0f);
  for (float x : {-2.25f, 0.0f, 2.25f}) PlaceBlock({x, 0.0f}, 3);
  Frames(2);
  ASSERT_EQ(world.Tagged(Tovani::Tags::Block).size(), 3u);
  eng::SceneObject* sweeper = world.GetScene().Find("BlockDestructor");
  sweeper->SetPosition({0.0f, -1.0f, 0.0f});
  Frames(3);
  EXPECT_TRUE(world.Tagged(Tovani::Tags::Block).empty());
  EXPECT_EQ(Score(), 0);
  EXPECT_EQ(world.Named("BlockBreakEffect").size(), 3u);
  EXPECT_TRUE(world.Events("break").empty());
}

// Every hit lights the block and pops its number for a moment.
TEST_F(BlockContentTest, AHitFlashesTheBlockAndPopsItsNumberForAMoment) {
  Block& block = PlaceBlock({0.0f, 3.0f}, 5);
  const auto* flash = block.Object().FindChild("Flash")->GetComponent<eng::SpriteDisplay>();
  const auto* label = block.Object().FindChild("Label")->GetComponent<eng::WorldText>();
  Frames(1);
  EXPECT_EQ(flash->GetColor().a, 0) << "no flash before a hit";
  FireBall({0.0f, 0.0f}, 3);
  for (int i = 0; i < 60 && block.Hp() == 5; ++i) world.Frame();
  ASSERT_EQ(block.Hp(), 2);
  EXPECT_GT(flash->GetColor().a, 100);
  EXPECT_GT(label->DrawScale(), 1.2f);
  Frames(20);
  EXPECT_EQ(flash->GetColor().a, 0) << "a flash, not a glow";
  EXPECT_FLOAT_EQ(label->DrawScale(), 1.0f);
}

// A break bursts in the block's own colour: one colour a block colour, five different ones.
TEST_F(BlockContentTest, TheBreakBurstsInTheBlocksOwnColour) {
  LoadSweeper(-30.0f, 40.0f);
  std::vector<Color> colours;
  for (int i = 0; i < 30; ++i) {
    colours.push_back(PlaceBlock({-15.0f + static_cast<float>(i), 0.0f}, 3).ColorType());
  }
  Frames(2);
  world.GetScene().Find("BlockDestructor")->SetPosition({0.0f, 0.0f, 0.0f});
  Frames(2);
  const auto effects = world.Named("BlockBreakEffect");
  ASSERT_EQ(effects.size(), colours.size());
  std::map<Color, std::tuple<int, int, int>> burstOf;
  for (eng::SceneObject* effect : effects) {
    const auto* emitter = effect->GetComponent<eng::ParticleEmitter>();
    ASSERT_FALSE(emitter->Particles().empty());
    eng::ParticleEmitter::Particle born = emitter->Particles().front();
    born.age = 0.0f;
    const eng::Color c = emitter->ColorOf(born);
    // Effects appear in the order the blocks were laid, left to right.
    const auto index = static_cast<std::size_t>(std::lround(effect->Position().x + 15.0f));
    ASSERT_LT(index, colours.size());
    const auto rgb = std::tuple<int, int, int>{c.r, c.g, c.b};
    const auto [it, added] = burstOf.emplace(colours[index], rgb);
    EXPECT_EQ(it->second, rgb) << "one burst colour for each block colour";
  }
  std::set<std::tuple<int, int, int>> distinct;
  for (const auto& [colour, rgb] : burstOf) distinct.insert(rgb);
  EXPECT_EQ(distinct.size(), burstOf.size()) << "no two block colours burst alike";
  EXPECT_GE(burstOf.size(), 4u) << "30 blocks show most colours";
}

}  // namespace

// What a block shows and how it behaves, for comparing a reused one with a new one (its colour
// is a random draw, so only whether its sprite is one of that colour's shades).
std::string DescribeBlock(const Block& block) {
  const eng::SceneObject& object = block.Object();
  std::string out =
      "hp=" + std::to_string(block.Hp()) +
      " step=" + std::to_string(block.TransitionColorXPValue()) +
      " scale=" + std::to_string(object.LocalScale().x) +
      " y=" + std::to_string(object.Position().y) +
      " trigger=" + std::to_string(object.GetComponent<eng::BoxCollider2D>()->IsTrigger()) +
      " plays=" + std::to_string(object.GetComponent<eng::AudioSource>()->PlayCount()) +
      " popping=" + std::to_string(object.GetComponent<eng::HitPop>()->Playing()) + " children=";
  for (std::size_t i = 0; i < object.ChildCount(); ++i) out += object.Child(i).Name() + ",";
  const auto& shades = block.Shades(block.ColorType());
  const eng::SpriteRef& shown = object.GetComponent<eng::SpriteDisplay>()->GetSprite();
  out += " shade=" + std::to_string(std::find(shades.begin(), shades.end(), shown) != shades.end());
  const auto* label = object.FindChild("Label")->GetComponent<eng::WorldText>();
  out += " label=" + label->Text() + " labelScale=" + std::to_string(label->DrawScale());
  const auto* flash = object.FindChild("Flash")->GetComponent<eng::SpriteDisplay>();
  return out + " flash=" + std::to_string(flash->GetColor().a);
}

TEST_F(BlockContentTest, ABlockBuiltFromABrokenOnesObjectsIsANewBlock) {
  Block& fresh = PlaceBlock({0.0f, 3.0f}, 5);
  Frames(1);
  const std::string asNew = DescribeBlock(fresh);
  const eng::Ref<eng::SceneObject> broken(&fresh.Object());
  for (int shot = 0; shot < 2; ++shot) {
    FireBall({0.0f, 0.0f}, 3);
    for (int i = 0; i < 30 && broken; ++i) world.Frame();
  }
  ASSERT_FALSE(broken);
  Frames(1);  // the block's objects are kept at the end of the frame it went in
  const std::size_t kept = world.GetScene().KeptForReuse();
  EXPECT_GE(kept, 4u) << "the block, its label and flash, and the balls";

  Block& reused = PlaceBlock({0.0f, 3.0f}, 5);
  EXPECT_EQ(reused.Object().Life(), 1u);
  EXPECT_FALSE(broken) << "what named the broken block stays dead";
  Frames(1);
  EXPECT_EQ(DescribeBlock(reused), asNew);

  // It plays as a new one: hits score, flash and pop, and the last breaks it with its effect.
  const eng::Ref<eng::SceneObject> again(&reused.Object());
  FireBall({0.0f, 0.0f}, 3);
  for (int i = 0; i < 30 && reused.Hp() == 5; ++i) world.Frame();
  EXPECT_EQ(reused.Hp(), 2);
  EXPECT_EQ(Score(), 9);
  EXPECT_TRUE(reused.Object().GetComponent<eng::HitPop>()->Playing());
  FireBall({0.0f, 0.0f}, 3);
  for (int i = 0; i < 30 && again; ++i) world.Frame();
  EXPECT_FALSE(again);
  EXPECT_EQ(Score(), 12);
  const auto effects = world.Named("BlockBreakEffect");
  ASSERT_FALSE(effects.empty());
  const auto* emitter = effects.back()->GetComponent<eng::ParticleEmitter>();
  EXPECT_EQ(emitter->Particles().size(), 26u) << "the burst of a new effect, no more";
}
