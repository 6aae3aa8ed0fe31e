// The one stall rule: a frame advances game time by at most Time::kLongestFrame, so a game that
// stalled resumes where it was with at most five physics steps, not a burst of catch-up. The
// window loop hands the engine the time each frame took and relies on this.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/core/recorder.h"

namespace eng::test {
namespace {

struct StepCounter : Component {
  int steps = 0;
  void OnPhysicsStep() override { ++steps; }
};

TEST(StallPolicy, AFrameCountsAtMostATenthOfASecondAndFiveStepsWhateverTheStall) {
  struct Case {
    float realSeconds;
    float deltaTime;
    int steps;
  };
  const Case cases[] = {
      {1.0f / 60.0f, 1.0f / 60.0f, 0},  // a first short frame: the step is not due yet
      {0.1f, 0.1f, 5},
      {0.5f, 0.1f, 5},
      {5.0f, 0.1f, 5},  // a dragged window, a debugger
      {1e30f, 0.1f, 5},
      {-1.0f, 0.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.realSeconds);
    Engine engine;
    SceneObject& object = engine.GetScene().CreateObject("counter");
    StepCounter& counter = object.AddComponent<StepCounter>();
    std::vector<SceneObject*> batch{&object};
    engine.GetScene().Awaken(batch);
    engine.RunFrame(c.realSeconds);
    EXPECT_FLOAT_EQ(engine.GetTime().deltaTime, c.deltaTime);
    EXPECT_DOUBLE_EQ(engine.GetTime().time, static_cast<double>(c.deltaTime));
    EXPECT_EQ(counter.steps, c.steps);
  }
}

TEST(StallPolicy, AStallLeavesNothingOwedToTheNextFrames) {
  Engine engine;
  SceneObject& object = engine.GetScene().CreateObject("counter");
  StepCounter& counter = object.AddComponent<StepCounter>();
  std::vector<SceneObject*> batch{&object};
  engine.GetScene().Awaken(batch);
  engine.RunFrame(3.0f);
  EXPECT_EQ(counter.steps, 5);
  // Then ordinary frames: one step every 0.02 s of game time, as if no stall had been.
  for (int frame = 0; frame < 60; ++frame) engine.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(counter.steps, 5 + 50);
  EXPECT_NEAR(engine.GetTime().time, 1.1, 1e-5);
}

}  // namespace
}  // namespace eng::test
