// Trigger contacts: heard once per begin, and never by or about an object on its way out.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/physics/physics_test_support.h"

namespace eng::test {
namespace {

const Thing kRestingBall{.name = "ball",
                         .body = Body::Kinematic,
                         .trigger = true,
                         .shape = Shape::Circle,
                         .radius = 0.25f};

std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

TEST(TriggerContact, IsHeardOncePerBeginHoweverLongTheOverlapLasts) {
  PhysicsScene physics;
  SceneObject& ball = physics.Spawn(kRestingBall);
  physics.Spawn({.name = "block", .position = {0.0f, 0.5f}});
  physics.Step(10);
  EXPECT_EQ(Sorted(physics.heard), (std::vector<std::string>{"ball<-block", "block<-ball"}));

  ball.SetPosition({0.0f, -5.0f, 0.0f});
  physics.Step(3);
  EXPECT_EQ(physics.heard.size(), 2u) << "leaving is not a begin";
  ball.SetPosition({0.0f, 0.0f, 0.0f});
  physics.Step(3);
  EXPECT_EQ(Sorted(physics.heard),
            (std::vector<std::string>{"ball<-block", "ball<-block", "block<-ball", "block<-ball"}));
}

// Destroys the ball when its object hears a contact: itself, or the ball it was hit by.
class BallBreaker : public Component {
 public:
  explicit BallBreaker(bool now) : now_(now) {}
  void OnTriggerBegin(SceneObject& other) override {
    SceneObject& ball = other.Name() == "ball" ? other : Object();
    if (now_) {
      GetScene().DestroyNow(ball);
    } else {
      GetScene().Destroy(ball);
    }
  }

 private:
  bool now_;
};

struct BreakCase {
  std::string name;
  bool blocksBreakTheBall;  // else the ball breaks itself
  bool now;                 // else it is marked for destruction at the end of the frame
};

class BrokenBall : public testing::TestWithParam<BreakCase> {};

TEST_P(BrokenBall, HitsOnlyTheFirstOfTwoBlocksItOverlapsInOneStep) {
  const BreakCase& c = GetParam();
  PhysicsScene physics;
  SceneObject& ball = physics.Spawn(kRestingBall);
  if (!c.blocksBreakTheBall) ball.AddComponent<BallBreaker>(c.now);
  for (const char* name : {"left", "right"}) {
    SceneObject& block =
        physics.Spawn({.name = name, .position = {name[0] == 'l' ? -0.5f : 0.5f, 0.0f}});
    if (c.blocksBreakTheBall) block.AddComponent<BallBreaker>(c.now);
  }
  physics.Step(3);

  // The hearing that broke the ball happened once and was the last: the other side of that
  // contact, and the second block, heard nothing after it.
  auto breaking = [&](const std::string& line) {
    return line.starts_with("ball<-") != c.blocksBreakTheBall;
  };
  ASSERT_FALSE(physics.heard.empty());
  EXPECT_TRUE(breaking(physics.heard.back())) << testing::PrintToString(physics.heard);
  EXPECT_EQ(std::count_if(physics.heard.begin(), physics.heard.end(), breaking), 1)
      << testing::PrintToString(physics.heard);
  std::set<std::string> blocksInvolved;
  for (const std::string& line : physics.heard) {
    blocksInvolved.insert(line.starts_with("ball<-") ? line.substr(6)
                                                     : line.substr(0, line.find('<')));
  }
  EXPECT_EQ(blocksInvolved.size(), 1u) << testing::PrintToString(physics.heard);
  EXPECT_EQ(physics.GetScene().Find("ball"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Physics, BrokenBall,
                         testing::Values(BreakCase{"BallMarksItselfForDestruction", false, false},
                                         BreakCase{"BallDestroysItselfAtOnce", false, true},
                                         BreakCase{"BlockMarksTheBallForDestruction", true, false},
                                         BreakCase{"BlockDestroysTheBallAtOnce", true, true}),
                         [](const testing::TestParamInfo<BreakCase>& p) { return p.param.name; });

}  // namespace
}  // namespace eng::test
