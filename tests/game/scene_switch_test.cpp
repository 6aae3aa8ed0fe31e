#include "src/ui/scene_switch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/engine.h"
#include "tests/game/game_test_support.h"

namespace {

// Hands out an empty scene and counts the loads asked for, from whichever thread asks.
class CountingSource : public eng::SceneSource {
 public:
  std::shared_ptr<const eng::Blueprint> Prepare(int buildIndex) const override {
    std::lock_guard lock(mutex_);
    lastIndex_ = buildIndex;
    ++calls_;
    called_.notify_all();
    return std::make_shared<game_test::FunctionBlueprint>(
        [](eng::Scene& s) { return std::vector<eng::SceneObject*>{&s.CreateObject("Loaded")}; });
  }
  // Blocks until Prepare has run (a background load), at most a generous safety limit.
  bool WaitForCall() const {
    std::unique_lock lock(mutex_);
    return called_.wait_for(lock, std::chrono::seconds(30), [&] { return calls_ > 0; });
  }
  int Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  int LastIndex() const {
    std::lock_guard lock(mutex_);
    return lastIndex_;
  }

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable called_;
  mutable int calls_ = 0;
  mutable int lastIndex_ = -1;
};

TEST(SceneSwitch, ReadsTheSceneInThePausesLastSecondAndReplacesTheBootSceneAfterIt) {
  // Frames of 1/16 s keep game time exact (and are shorter than the longest frame the engine
  // counts). The switch starts at the first frame (t = 0.0625): the scene is read on a worker
  // from the first frame whose time reaches 0.0625 + timeToSwitch - 1 (the frame after the
  // first when the pause is a second or less), and it replaces the boot scene once the pause
  // is over. When the worker runs is the machine's business, so only the frames before the read
  // starts are sure to have seen no call.
  constexpr float kFrame = 0.0625f;
  struct Case {
    float timeToSwitch;
    int readFrame;
    int loadFrame;
  };
  for (const Case& c : {Case{3.0f, 33, 49}, Case{0.5f, 2, 9}}) {
    CountingSource source;
    eng::Engine engine;
    engine.SetSceneSource(&source);
    game_test::FunctionBlueprint boot([&](eng::Scene& s) {
      eng::SceneObject& loader = s.CreateObject("Loader");
      auto& sw = loader.AddComponent<SceneSwitch>();
      sw.timeToSwitch = c.timeToSwitch;
      sw.sceneIndextoSwitch = 1;
      return std::vector<eng::SceneObject*>{&loader};
    });
    engine.ReplaceScene(boot, 0);
    for (int frame = 1; frame < c.readFrame; ++frame) engine.RunFrame(kFrame);
    EXPECT_EQ(source.Calls(), 0) << "timeToSwitch " << c.timeToSwitch;

    engine.RunFrame(kFrame);
    ASSERT_TRUE(source.WaitForCall()) << "timeToSwitch " << c.timeToSwitch;
    EXPECT_EQ(source.LastIndex(), 1);
    for (int frame = c.readFrame + 1; frame < c.loadFrame; ++frame) engine.RunFrame(kFrame);
    EXPECT_EQ(engine.ActiveSceneIndex(), 0) << "the boot scene stays for its whole pause";

    // The scene read ahead replaces the boot scene at the end of a frame once the worker is done.
    for (int frame = 0; frame < 100000 && engine.ActiveSceneIndex() != 1; ++frame) {
      engine.RunFrame(kFrame);
      std::this_thread::yield();
    }
    EXPECT_EQ(engine.ActiveSceneIndex(), 1);
    EXPECT_EQ(engine.GetScene().Find("Loader"), nullptr);
    EXPECT_NE(engine.GetScene().Find("Loaded"), nullptr);
    EXPECT_EQ(source.Calls(), 1) << "the scene read ahead is the one loaded";
  }
}

}  // namespace
