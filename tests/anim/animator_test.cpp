// The Animator: parameters driving states, states played directly, and tracks mid-way.
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_display.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tree.h"
#include "tests/anim/anim_test_support.h"

namespace eng::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A popup: hidden content, shown with a 0.5 s pop when IsShown turns true.
const char* const kPopup = R"({
  "parameters": ["IsShown"],
  "defaultState": "Hidden",
  "states": {
    "Hidden": {"tracks": [{"property": "active", "keys": [[0, false]]}]},
    "Shown": {"duration": 0.5, "tracks": [
      {"property": "active", "keys": [[0, true]]},
      {"property": "scale", "keys": [[0, [0, 0]], [0.5, [1, 1]]]}]},
    "Pulse": {"duration": 1, "loop": true, "tracks": [
      {"property": "scale", "keys": [[0, [1, 1]], [0.5, [2, 2]], [1, [1, 1]]]}]}
  },
  "transitions": [
    {"from": "*", "to": "Shown", "when": {"IsShown": true}},
    {"from": "Shown", "to": "Hidden", "when": {"IsShown": false}}
  ]
})";

class AnimatorTest : public AnimTest {
 protected:
  Animator& Popup() {
    SceneObject& panel = Spawn("Panel", nullptr, [](SceneObject& o) {
      o.AddComponent<Animator>().SetController(Controller(kPopup));
    });
    content = &Spawn("Content", &panel, [](SceneObject&) {});
    return *panel.GetComponent<Animator>();
  }
  SceneObject* content = nullptr;
};

TEST_F(AnimatorTest, AParameterDrivesTheState) {
  Animator& animator = Popup();
  Frames(1);
  EXPECT_EQ(animator.CurrentState(), "Hidden");
  EXPECT_FALSE(content->ActiveSelf());

  animator.SetBool("IsShown", true);
  EXPECT_TRUE(animator.GetBool("IsShown"));
  Frames(1);  // the transition is taken in the animator's frame, from the state's start
  EXPECT_EQ(animator.CurrentState(), "Shown");
  EXPECT_FLOAT_EQ(animator.StateTime(), 0.0f);
  EXPECT_TRUE(content->ActiveSelf());
  Frames(15);  // "*" matches Shown too, but a transition never re-enters the current state
  EXPECT_EQ(animator.CurrentState(), "Shown");
  EXPECT_NEAR(animator.StateTime(), 15 * kFrame, 1e-5f);
  EXPECT_NEAR(animator.Object().LocalScale().x, 0.5f, 1e-4f);

  animator.SetBool("IsShown", false);
  Frames(1);
  EXPECT_EQ(animator.CurrentState(), "Hidden");
  EXPECT_FALSE(content->ActiveSelf());

  log::CaptureLog captured;
  animator.SetBool("IsOpen", true);
  EXPECT_TRUE(captured.Contains(spdlog::level::warn, "no parameter \"IsOpen\""));
  EXPECT_FALSE(animator.GetBool("IsOpen"));
}

TEST_F(AnimatorTest, APlayedStateStartsNowAndLoops) {
  Animator& animator = Popup();
  Frames(1);
  animator.Play("Pulse");
  EXPECT_EQ(animator.CurrentState(), "Pulse");
  EXPECT_FLOAT_EQ(animator.StateTime(), 0.0f);
  EXPECT_FLOAT_EQ(animator.Object().LocalScale().x, 1.0f);  // the first pose, at once

  Frames(30);  // half way: the peak
  EXPECT_NEAR(animator.Object().LocalScale().y, 2.0f, 1e-4f);
  Frames(45);  // 1.25 s in: a quarter into the second loop
  EXPECT_NEAR(animator.Object().LocalScale().y, 1.5f, 1e-3f);

  animator.SetEnabled(false);  // pauses where it is
  Frames(10);
  EXPECT_NEAR(animator.StateTime(), 75 * kFrame, 1e-4f);
  EXPECT_NEAR(animator.Object().LocalScale().y, 1.5f, 1e-3f);
}

TEST_F(AnimatorTest, AlphaAndOffsetMidWay) {
  // 1 s slide by (100, -50) from where the object starts, fading in over the first half with an
  // "in" ease; a tint on the object's own sprite.
  const char* const slide = R"({
    "defaultState": "Slide",
    "states": {"Slide": {"tracks": [
      {"property": "offset", "keys": [[0, [0, 0]], [1, [100, -50]]]},
      {"property": "alpha", "keys": [[0, 0], [0.5, 1]], "ease": "in"},
      {"property": "tint", "keys": [[0, "#FF000080"], [1, "#0000FF80"]]}]}}
  })";
  SceneObject& canvas = Spawn("Canvas", nullptr, [](SceneObject& o) { o.AddComponent<Canvas>(); });
  SceneObject& panel = Spawn("Panel", &canvas, [&](SceneObject& o) {
    o.AddComponent<RectTransform>().SetAnchoredPosition({10, 20});
    o.AddComponent<Animator>().SetController(Controller(slide));
  });
  Spawn("Icon", &panel, [](SceneObject& o) {
    o.AddComponent<RectTransform>();
    o.AddComponent<Image>();
  });
  SceneObject& ship = Spawn("Ship", nullptr, [&](SceneObject& o) {
    o.SetLocalPosition({1, 2, 0});
    o.AddComponent<SpriteDisplay>();
    o.AddComponent<Animator>().SetController(Controller(slide));
  });
  SceneObject& flame = Spawn("Flame", &ship, [](SceneObject& o) {
    o.AddComponent<SpriteDisplay>().SetColor({255, 255, 255, 200});
  });

  Frames(1 + 15);  // started in the first frame; then 0.25 s
  // A quarter of the slide, from where each object started.
  const Vec2 anchored = panel.GetComponent<RectTransform>()->AnchoredPosition();
  EXPECT_NEAR(anchored.x, 10 + 25, 1e-3f);
  EXPECT_NEAR(anchored.y, 20 - 12.5f, 1e-3f);
  EXPECT_NEAR(ship.LocalPosition().x, 1 + 25, 1e-3f);
  EXPECT_NEAR(ship.LocalPosition().y, 2 - 12.5f, 1e-3f);
  // Alpha half way through its keys with "in": 0.25, for the UI below the panel and the sprites.
  const Animator& uiAnimator = *panel.GetComponent<Animator>();
  EXPECT_NEAR(uiAnimator.GroupAlpha(), 0.25f, 1e-3f);
  const std::vector<UiElement> elements = CollectUi(engine.GetScene(), {1080, 1920});
  ASSERT_EQ(elements.size(), 3u);
  EXPECT_EQ(elements[2].object->Name(), "Icon");
  EXPECT_NEAR(elements[2].alpha, 0.25f, 1e-3f);
  EXPECT_EQ(flame.GetComponent<SpriteDisplay>()->GetColor().a, 50);  // 200 x 0.25
  // The tint, a quarter from red to blue, faded like the rest.
  const Color tinted = ship.GetComponent<SpriteDisplay>()->GetColor();
  EXPECT_EQ(tinted, (Color{191, 0, 64, 32}));  // 128 x 0.25
}

}  // namespace
}  // namespace eng::test
