#include "src/ui/resize_bg.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_display.h"
#include "tests/game/game_test_support.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A main camera of orthographic size 5 on a 1080 x 1920 screen (a view of 5.625 x 10 units) and
// a background object whose sprite and settings each test chooses.
struct Background {
  eng::Engine engine;
  eng::SceneObject* object = nullptr;
  eng::SpriteDisplay* display = nullptr;
  resizeBG* fit = nullptr;

  Background(eng::SpriteRef sprite, bool keepAspect, bool executeOnUpdate) {
    game_test::FunctionBlueprint scene([&](eng::Scene& s) {
      eng::SceneObject& camera = s.CreateObject("Main Camera");
      auto& c = camera.AddComponent<eng::Camera>();
      c.SetOrthographicSize(5.0f);
      c.SetFallbackScreenSize({1080.0f, 1920.0f});
      object = &s.CreateObject("BG");
      object->SetLocalScale({3.0f, 3.0f, 3.0f});  // each fit starts again from 1
      display = &object->AddComponent<eng::SpriteDisplay>();
      display->SetSprite(std::move(sprite));
      fit = &object->AddComponent<resizeBG>();
      fit->KeepAspectRatio = keepAspect;
      fit->ExecuteOnUpdate = executeOnUpdate;
      return std::vector<eng::SceneObject*>{&camera, object};
    });
    engine.ReplaceScene(scene);
    engine.RunFrame(kFrame);
  }
  eng::Vec3 Scale() const { return object->LocalScale(); }
};

TEST(ResizeBG, FitsOnFirstActivationByStretchOrByTheLargerFactor) {
  struct Case {
    const char* name;
    eng::Vec2 sprite;
    bool keepAspect;
    eng::Vec2 scale;
  };
  const Case kCases[] = {
      {"stretch fills the view exactly", {4.0f, 8.0f}, false, {1.40625f, 1.25f}},
      {"aspect: width needs more, height takes sx * h / w",
       {4.0f, 8.0f},
       true,
       {1.40625f, 2.8125f}},
      {"aspect: height needs more, width takes sy * w / h", {8.0f, 4.0f}, true, {5.0f, 2.5f}},
      {"aspect: a square takes the larger factor on both axes", {5.0f, 5.0f}, true, {2.0f, 2.0f}},
  };
  for (const Case& c : kCases) {
    Background bg(game_test::SpriteOfSize(c.sprite.x, c.sprite.y), c.keepAspect, false);
    EXPECT_EQ(bg.Scale(), (eng::Vec3{c.scale.x, c.scale.y, 1.0f})) << c.name;
  }
}

TEST(ResizeBG, StretchedBoundsEqualTheView) {
  Background bg(game_test::SpriteOfSize(6.0f, 12.0f), false, false);
  const eng::Vec2 bounds = bg.display->Bounds();
  EXPECT_FLOAT_EQ(bounds.x * bg.Scale().x, 5.625f);
  EXPECT_FLOAT_EQ(bounds.y * bg.Scale().y, 10.0f);
}

TEST(ResizeBG, FollowsASwappedSpriteAtTheNextPhysicsStepOnlyWhenExecutingOnUpdate) {
  for (bool executeOnUpdate : {true, false}) {
    Background bg(game_test::SpriteOfSize(4.0f, 8.0f), false, executeOnUpdate);
    bg.display->SetSprite(game_test::SpriteOfSize(5.625f, 5.0f));
    bg.engine.RunFrame(eng::Time::kFixedDeltaTime);
    const eng::Vec3 expected =
        executeOnUpdate ? eng::Vec3{1.0f, 2.0f, 1.0f} : eng::Vec3{1.40625f, 1.25f, 1.0f};
    EXPECT_EQ(bg.Scale(), expected) << "ExecuteOnUpdate " << executeOnUpdate;
  }
}

}  // namespace
