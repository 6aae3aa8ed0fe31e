#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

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
    ++prepared_;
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
  int Prepared() const { return prepared_; }

 private:
  std::vector<std::string>* log_;
  mutable std::atomic<int> prepared_ = 0;  // Prepare runs on workers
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

TEST(SceneLoad, ALoadWithNoSceneSourceSaysSo) {
  Engine engine;
  const Result<> loaded = engine.LoadScene(1);
  ASSERT_FALSE(loaded);
  EXPECT_EQ(loaded.Error().Message(), "cannot load scene 1: no scene source is set");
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

TEST(SceneLoad, AScenePreparedAheadIsReadOnceAndLandsOnTheSameFrameAsAnyLoad) {
  std::vector<std::string> log;
  Engine engine;
  TwoScenes source(&log);
  engine.SetSceneSource(&source);
  ASSERT_TRUE(engine.LoadScene(0));
  engine.RunFrame(kFrame);
  engine.PrepareSceneAhead(1);
  engine.PrepareSceneAhead(1);  // once is enough
  engine.PrepareSceneAhead(5);  // cannot be prepared: its load fails as without it
  // The workers read them while frames go on (scene 0, then scenes 1 and 5 ahead).
  for (int i = 0; i < 5000 && source.Prepared() < 3; ++i) {
    engine.RunFrame(kFrame);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(source.Prepared(), 3) << "nothing was read ahead";
  EXPECT_EQ(engine.ActiveSceneIndex(), 0) << "preparing replaces nothing";

  std::shared_ptr<SceneLoad> broken = engine.LoadSceneAsync(5);
  engine.RunFrame(kFrame);
  EXPECT_TRUE(broken->Failed());
  std::shared_ptr<SceneLoad> load = engine.LoadSceneAsync(1);
  EXPECT_FALSE(load->Done());
  engine.RunFrame(kFrame);
  ASSERT_TRUE(load->Done());
  EXPECT_FALSE(load->Failed());
  EXPECT_EQ(Names(engine.GetScene()), (std::vector<std::string>{"hub0", "hub1", "local1"}));
  EXPECT_EQ(source.Prepared(), 3) << "the loads took what was prepared ahead";

  // The prepared blueprint served its load; the next load of that scene reads it again.
  std::shared_ptr<SceneLoad> again = engine.LoadSceneAsync(1);
  engine.RunFrame(kFrame);
  EXPECT_TRUE(again->Done());
  EXPECT_EQ(source.Prepared(), 4);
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
  const Result<> missing = engine.LoadScene(9);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.Error().Message(), "scene 9: not loaded");
  EXPECT_EQ(engine.FailedSceneLoads(), 2);
  EXPECT_EQ(engine.ActiveSceneIndex(), 0);
}

}  // namespace
}  // namespace eng::test
