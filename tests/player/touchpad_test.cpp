#include "src/player/touchpad.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/ui/ui_system.h"
#include "tests/player/player_test_support.h"

namespace Tovani {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Pad {
  eng::Engine engine;
  Touchpad* pad = nullptr;

  Pad() {
    eng::SceneObject& object = engine.GetScene().CreateObject("Touchpad");
    pad = &object.AddComponent<Touchpad>();
    std::vector<eng::SceneObject*> batch{&object};
    engine.GetScene().Awaken(batch);
    engine.RunFrame(kFrame);
  }
  void Drag(float dx, float dy = 0.0f) { pad->OnDrag({0, {}, {dx, dy}}); }
  void Frame() { engine.RunFrame(kFrame); }
};

TEST(Touchpad, ADragGivesItsHorizontalMovementTimesTheSensitivity) {
  struct Case {
    eng::Vec2 delta;
    float value;
  };
  for (const Case& c :
       {Case{{10.0f, 0.0f}, 6.0f}, Case{{-20.0f, 3.0f}, -12.0f}, Case{{0.0f, 40.0f}, 0.0f}}) {
    Pad p;
    p.Drag(c.delta.x, c.delta.y);
    EXPECT_FLOAT_EQ(p.pad->HorizontalValue(), c.value) << c.delta.x << "," << c.delta.y;
  }
}

TEST(Touchpad, ADragLastsThroughOneFrameUpdateAndEndsAtTheNextWithoutDrag) {
  Pad p;
  p.Drag(10.0f);
  p.Frame();  // the frame of the drag keeps it
  EXPECT_FLOAT_EQ(p.pad->HorizontalValue(), 6.0f);
  p.Frame();  // a resting finger sends nothing
  EXPECT_FLOAT_EQ(p.pad->HorizontalValue(), 0.0f);

  // A finger that keeps moving keeps the value alive, frame after frame.
  for (int i = 0; i < 3; ++i) {
    p.Drag(-5.0f);
    p.Frame();
    EXPECT_FLOAT_EQ(p.pad->HorizontalValue(), -3.0f);
  }
}

TEST(Touchpad, TheLaterOfTwoDragsInAFrameWinsNothingIsSummed) {
  Pad p;
  p.Drag(5.0f);
  p.Drag(10.0f);
  p.Frame();
  EXPECT_FLOAT_EQ(p.pad->HorizontalValue(), 6.0f);
}

TEST(Touchpad, PressingLeavesTheValueAndLiftingZeroesItAtOnce) {
  Pad p;
  p.pad->OnPointerDown({});
  EXPECT_TRUE(p.pad->IsPressed());
  p.Drag(10.0f);
  p.pad->OnPointerDown({});  // a second press does not reset the value
  EXPECT_FLOAT_EQ(p.pad->HorizontalValue(), 6.0f);
  p.pad->OnPointerUp({});  // even in the frame of a drag
  EXPECT_FALSE(p.pad->IsPressed());
  EXPECT_FLOAT_EQ(p.pad->HorizontalValue(), 0.0f);
  p.Frame();
  EXPECT_FLOAT_EQ(p.pad->HorizontalValue(), 0.0f);
}

// The pad as the game scene has it: a transparent raycast target on the canvas that keys and
// gamepads steer through the UI's own pointer.
class PadOnCanvas {
 public:
  PadOnCanvas() {
    world.engine.SetService<eng::InputQueue>(&input);
    world.engine.AddSystem(ui);
    world.Load(R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1080, 1920]}],
       "children": [
         {"name": "Touchpad",
          "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Image", "color": "#FFFFFF00"},
            {"type": "Touchpad"},
            {"type": "SteerTarget", "pixelsPerFrame": 10}]}]}]})");
    world.Frames(1);
    pad = world.Get("Touchpad").GetComponent<Touchpad>();
  }
  // The pad's value after a frame of this input.
  float After(const std::function<void(eng::InputQueue&)>& act) {
    act(input);
    world.Frames(1);
    return pad->HorizontalValue();
  }

  player_test::World world;
  eng::InputQueue input;
  eng::UiSystem ui;
  Touchpad* pad = nullptr;
};

TEST(Touchpad, KeysAndGamepadSteerThroughTheSameValueAFingerGives) {
  PadOnCanvas finger;
  using Type = eng::PointerEvent::Type;
  finger.After([](eng::InputQueue& q) { q.Push({Type::Down, 1, {540, 1500}}); });
  const float byFinger = finger.After([](eng::InputQueue& q) {
    q.Push({Type::Move, 1, {550, 1500}});
  });
  EXPECT_FLOAT_EQ(byFinger, 6.0f);
  EXPECT_FLOAT_EQ(finger.After([](eng::InputQueue&) {}), 0.0f) << "a resting finger";

  PadOnCanvas keys;  // 10 canvas units a frame at full deflection, one unit a pixel here
  EXPECT_FLOAT_EQ(keys.After([](eng::InputQueue& q) { q.SetSteer({1.0f}); }), byFinger);
  EXPECT_FLOAT_EQ(keys.After([](eng::InputQueue&) {}), byFinger) << "held";
  EXPECT_FLOAT_EQ(keys.After([](eng::InputQueue& q) { q.SetSteer({-0.5f}); }), -3.0f);
  EXPECT_FLOAT_EQ(keys.After([](eng::InputQueue& q) { q.SetSteer({0.0f}); }), 0.0f) << "let go";
  EXPECT_FALSE(keys.pad->IsPressed());
}

}  // namespace
}  // namespace Tovani
