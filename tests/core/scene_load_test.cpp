#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/core/recorder.h"

namespace eng::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Two scenes by index; each has a "hub" that asks to be kept across loads and a plain "local".
class TwoScenes : public SceneSource {
 public:
  explicit TwoScenes(std::vector<std::string>* log) : log_(log) {}
  std::shared_ptr<const Blueprint> Prepare(int index) const override {
    if (index < 0 || index > 1) return nullptr;
    auto* log = log_;
    return std::make_shared<FunctionBlueprint>(
        [log, index](Scene& s) {
          SceneObject& hub = s.CreateObject("hub" + std::to_string(index));
          struct Keeper : Component {
            void OnCreate() override { Object().KeepAcrossLoads(); }
          };
          hub.AddComponent<Keeper>();
          SceneObject& local = s.CreateObject("local" + std::to_string(index));
          local.AddComponent<Recorder>(log);
          return std::vector<SceneObject*>{&hub, &local};
        },
        "scene" + std::to_string(index));
  }

 private:
  std::vector<std::string>* log_;
};

std::vector<std::string> Names(const Scene& scene) {
  std::vector<std::string> names;
  for (SceneObject* o : scene.Objects()) names.push_back(o->Name());
  return names;
}

TEST(SceneLoad, ALoadKeepsOnlyTheObjectsKeptAcrossLoads) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still logs
  Engine engine;
  TwoScenes source(&log);
  engine.SetSceneSource(&source);
  ASSERT_TRUE(engine.LoadScene(0));
  engine.RunFrame(kFrame);
  EXPECT_EQ(Names(engine.GetScene()), (std::vector<std::string>{"hub0", "local0"}));
  EXPECT_EQ(engine.ActiveSceneIndex(), 0);

  ASSERT_TRUE(engine.LoadScene(1));
  EXPECT_EQ(engine.ActiveSceneIndex(), 0);  // replaced at the end of the frame
  engine.RunFrame(kFrame);
  EXPECT_EQ(Names(engine.GetScene()), (std::vector<std::string>{"hub0", "hub1", "local1"}));
  EXPECT_EQ(engine.ActiveSceneIndex(), 1);
  EXPECT_NE(std::find(log.begin(), log.end(), "local0:destroyed"), log.end());
  EXPECT_FALSE(engine.LoadScene(7));
}

TEST(SceneLoad, AnAsyncLoadReportsDoneOnceTheSceneIsReplaced) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still logs
  Engine engine;
  TwoScenes source(&log);
  engine.SetSceneSource(&source);
  engine.RunFrame(kFrame);
  std::shared_ptr<SceneLoad> load = engine.LoadSceneAsync(1);
  EXPECT_FALSE(load->Done());
  engine.RunFrame(kFrame);  // the first frame after the start lands it, whatever the worker did
  ASSERT_TRUE(load->Done());
  EXPECT_EQ(Names(engine.GetScene()), (std::vector<std::string>{"hub1", "local1"}));
}

TEST(SceneLoad, ALoadThatCannotBePreparedIsDoneAndFailedAndTheSceneStays) {
  std::vector<std::string> log;
  Engine engine;
  TwoScenes source(&log);
  engine.SetSceneSource(&source);
  ASSERT_TRUE(engine.LoadScene(0));
  engine.RunFrame(kFrame);
  std::shared_ptr<SceneLoad> load = engine.LoadSceneAsync(5);
  engine.RunFrame(kFrame);
  EXPECT_TRUE(load->Done());
  EXPECT_TRUE(load->Failed());
  EXPECT_FALSE(engine.LoadScene(9));
  EXPECT_EQ(engine.FailedSceneLoads(), 2);
  EXPECT_EQ(engine.ActiveSceneIndex(), 0);
}

}  // namespace
}  // namespace eng::test
