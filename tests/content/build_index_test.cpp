// The engine's scenes by build index, read from build.json, on the main thread or a worker.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/content/build_index_source.h"
#include "engine/core/log.h"
#include "tests/content/probe_components.h"
#include "tests/support/inline_scene.h"

namespace eng::test {
namespace {

class BuildIndex : public ::testing::Test {
 protected:
  BuildIndex() : loader_(dir_.Path() / "content", registry_) {
    dir_.Write("content/build.json", R"({"scenes": ["scenes/boot.json", "scenes/game.json"]})");
    dir_.Write("content/scenes/boot.json", R"({"objects": [{"name": "Logo"}]})");
    dir_.Write(
        "content/scenes/game.json",
        R"({"objects": [{"name": "Cannon", "components": [{"type": "Probe", "count": 5}]}]})");
  }

  ComponentRegistry registry_ = ProbeRegistry();
  ScopedTempDir dir_;
  ContentLoader loader_;
};

TEST_F(BuildIndex, PreparesTheSceneOfEachIndex) {
  const BuildIndexSource source(loader_);
  EXPECT_EQ(source.SceneCount(), 2);
  auto boot = source.Prepare(0);
  auto game = source.Prepare(1);
  ASSERT_NE(boot, nullptr);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(boot->Source(), "content/scenes/boot.json");
  EXPECT_EQ(game->Source(), "content/scenes/game.json");
}

TEST_F(BuildIndex, AnIndexOutOfRangeIsLoggedWithTheValidRange) {
  const BuildIndexSource source(loader_);
  log::CaptureLog capture;
  EXPECT_EQ(source.Prepare(2), nullptr);
  EXPECT_EQ(source.Prepare(-1), nullptr);
  EXPECT_EQ(capture.Lines(), (std::vector<std::string>{
                                 "error content: no scene with build index 2 (valid: 0..1)",
                                 "error content: no scene with build index -1 (valid: 0..1)"}));
}

TEST_F(BuildIndex, ASceneWithErrorsIsNotPreparedAndEachErrorIsALogLine) {
  dir_.Write("content/scenes/game.json",
             R"({"objects": [{"name": "A", "oops": 1, "components": [{"type": "Nope"}]}]})");
  const BuildIndexSource source(loader_);
  log::CaptureLog capture;
  EXPECT_EQ(source.Prepare(1), nullptr);
  EXPECT_EQ(capture.Lines(),
            (std::vector<std::string>{
                "error content: content/scenes/game.json: /objects/0/oops: unknown object key; "
                "expected one of name, template, tag, active, position, rotation, scale, "
                "components, children",
                "error content: content/scenes/game.json: /objects/0/components/0/type: unknown "
                "component type \"Nope\"",
                "error content: scene 1 (content/scenes/game.json) not loaded: 2 error(s)"}));
}

TEST_F(BuildIndex, ABadBuildFileIsLoggedAndListsNoScenes) {
  dir_.Write("content/build.json", R"({"scenes": ["scenes/boot.json", 3], "first": 0})");
  log::CaptureLog capture;
  const BuildIndexSource source(loader_);
  EXPECT_EQ(source.SceneCount(), 0);
  EXPECT_EQ(source.Prepare(0), nullptr);
  EXPECT_EQ(capture.Lines(),
            (std::vector<std::string>{
                "error content: content/build.json: /scenes/1: expected a scene file like "
                "\"scenes/game.json\", got 3",
                "error content: content/build.json: /first: unknown key; expected only \"scenes\"",
                "error content: no scene with build index 0: content/build.json lists no scenes"}));
}

TEST_F(BuildIndex, BuildFilesThatCouldNotBootAreRefusedWithALocatedError) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"scenes": ["scenes/boot.json"], "x": 1e400})",
       "content/build.json: /x: line 1, column 39: number out of range: 1e400"},
      {R"({"scenes": []})",
       "content/build.json: /scenes: expected at least one scene file; build index 0 is the "
       "first scene the game loads"},
  };
  for (const auto& [text, expected] : cases) {
    dir_.Write("content/build.json", text);
    std::vector<eng::Error> errors;
    EXPECT_TRUE(ReadBuildIndex(loader_, errors).empty()) << text;
    EXPECT_EQ(eng::Messages(errors), std::vector<std::string>{expected}) << text;
  }
}

TEST_F(BuildIndex, LoadsInTheBackgroundWhileFramesRun) {
  const BuildIndexSource source(loader_);
  Engine engine;
  engine.SetSceneSource(&source);
  auto load = engine.LoadSceneAsync(1);
  // The worker reads a tiny file; frames keep running until the engine swaps the scene in.
  for (int frame = 0; frame < 10000 && !load->Done(); ++frame) {
    engine.RunFrame(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(load->Done());
  EXPECT_EQ(engine.ActiveSceneIndex(), 1);
  SceneObject* cannon = engine.GetScene().Find("Cannon");
  ASSERT_NE(cannon, nullptr);
  EXPECT_EQ(cannon->GetComponent<Probe>()->count, 5);
}

}  // namespace
}  // namespace eng::test
