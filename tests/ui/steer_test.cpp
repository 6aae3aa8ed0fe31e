// Steering from keys or a gamepad: the touch pad hears the drags a finger would make.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/steer_target.h"
#include "tests/ui/ui_test_support.h"

namespace eng::test {
namespace {

class SteerTest : public UiTest {
 protected:
  SteerTest() {
    // Designed for 540 x 960: two pixels a unit on the 1080 x 1920 screen.
    SceneObject& canvas = MakeCanvas("Canvas", {540, 960});
    pad = &Panel("Pad", canvas, 0, 480, 540, 480);  // the lower half: centre (540, 1440) px
    pad->AddComponent<PointerLog>(&log);
    pad->AddComponent<SteerTarget>().SetPixelsPerFrame(10.0f);
    Wake();
  }

  // Holds the axis for `frames` frames, then lets go for one.
  std::vector<std::string> Steer(float axis, int frames) {
    log.clear();
    for (int i = 0; i < frames; ++i) {
      input.SetSteer({axis});
      Frame();
    }
    input.SetSteer({0.0f});
    Frame();
    return log;
  }

  // A finger doing what the same steering should: press at the pad's centre, one move of `step`
  // pixels a frame, release where it ended.
  std::vector<std::string> Finger(float step, int frames) {
    log.clear();
    Vec2 at{540, 1440};
    Press(at, 3);
    for (int i = 0; i < frames; ++i) {
      at.x += step;
      MoveTo(at, 3);
      Frame();
    }
    Release(at, 3);
    Frame();
    return log;
  }

  SceneObject* pad = nullptr;
};

TEST_F(SteerTest, SteeringDragsThePadLikeAFinger) {
  struct Case {
    float axis;
    int frames;
    float pixelsPerFrame;  // axis x 10 x the canvas scale of 2
  };
  const Case cases[] = {{1.0f, 3, 20.0f}, {-0.5f, 4, -10.0f}, {0.25f, 1, 5.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "axis " << c.axis);
    const std::vector<std::string> steered = Steer(c.axis, c.frames);
    EXPECT_EQ(steered, Finger(c.pixelsPerFrame, c.frames));
    ASSERT_EQ(steered.size(), static_cast<std::size_t>(c.frames) + 2);
    EXPECT_EQ(steered.front(), "Pad down 540,1440");
  }
  EXPECT_FALSE(ui.Pointers().IsDown(UiSystem::kSteerPointerId));
}

// The sideways pixels of each drag a steering run made, from the log's "Pad drag dx,dy" lines
// (rounded to whole pixels).
std::vector<float> DragSteps(const std::vector<std::string>& log) {
  std::vector<float> steps;
  for (const std::string& line : log) {
    if (line.rfind("Pad drag ", 0) == 0) steps.push_back(std::stof(line.substr(9)));
  }
  return steps;
}

TEST_F(SteerTest, AHeldKeySpeedsUpFromATapToTheTopSpeed) {
  // From 2 to 20 canvas units a frame over 0.3 s (18 frames); the canvas scale is 2.
  pad->GetComponent<SteerTarget>()->SetPixelsPerFrame(20.0f);
  pad->GetComponent<SteerTarget>()->SetRamp(2.0f, 0.3f);
  const std::vector<float> steps = DragSteps(Steer(1.0f, 30));
  ASSERT_EQ(steps.size(), 30u);
  EXPECT_EQ(steps.front(), 4.0f) << "a press starts at the tap speed";
  for (std::size_t i = 1; i < steps.size(); ++i) {
    EXPECT_GE(steps[i], steps[i - 1]) << "frame " << i;
    EXPECT_LE(steps[i], 40.0f) << "frame " << i;
  }
  EXPECT_LT(steps[9], 20.0f) << "still well short of the top halfway through the ramp";
  EXPECT_EQ(steps[18], 40.0f) << "the top speed once the ramp is over";
  EXPECT_EQ(steps.back(), 40.0f);

  // A tap of six frames moves a small part of what six frames at the top speed would.
  float tapped = 0.0f;
  for (const float step : DragSteps(Steer(1.0f, 6))) tapped += step;
  EXPECT_LT(tapped, 6 * 40.0f * 0.25f);

  // Turning to the other side starts from the tap speed again.
  log.clear();
  for (int i = 0; i < 20; ++i) {
    input.SetSteer({1.0f});
    Frame();
  }
  input.SetSteer({-1.0f});
  Frame();
  const std::vector<float> turned = DragSteps(log);
  ASSERT_EQ(turned.size(), 21u);
  EXPECT_EQ(turned[19], 40.0f);
  EXPECT_EQ(turned[20], -4.0f);
  input.SetSteer({0.0f});
  Frame();
}

TEST_F(SteerTest, AnInactiveTargetIsNotSteered) {
  pad->SetActive(false);
  EXPECT_TRUE(Steer(1.0f, 3).empty());
  EXPECT_FALSE(ui.Pointers().IsDown(UiSystem::kSteerPointerId));
}

}  // namespace
}  // namespace eng::test
