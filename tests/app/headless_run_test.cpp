// Whole headless runs of the real content, in process, as a tool would drive them.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/frame_loop.h"
#include "app/game_app.h"
#include "app/game_host.h"
#include "app/options.h"
#include "engine/platform/display.h"
#include "tests/support/inline_scene.h"

namespace skyvolley {
namespace {

std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

struct RunResult {
  int status = -1;
  nlohmann::json summary;
  std::vector<nlohmann::json> events;
};

RunResult RunHeadless(const eng::test::ScopedTempDir& dir, std::uint64_t frames,
                      const std::string& scriptText, Options o = {}) {
  o.headless = true;
  o.frames = frames;
  o.dataDir = dir.Path() / "data";
  o.events = dir.Path() / "events.jsonl";
  if (!scriptText.empty()) {
    o.script = dir.Path() / "script.json";
    std::ofstream(*o.script) << scriptText;
  }
  RunResult run;
  testing::internal::CaptureStdout();
  run.status = RunGame(o);
  const std::string out = testing::internal::GetCapturedStdout();
  const auto lastLine = out.substr(out.find_last_of('{', out.size() - 2));
  run.summary = nlohmann::json::parse(lastLine);
  run.events = ReadLines(*o.events);
  return run;
}

int Count(const std::vector<nlohmann::json>& events, const std::string& name) {
  return static_cast<int>(std::count_if(events.begin(), events.end(),
                                        [&](const auto& e) { return e["event"] == name; }));
}

TEST(HeadlessRun, PlayTappedTwiceInOneFrameStartsOneRun) {
  eng::test::ScopedTempDir dir;
  // The boot card holds the game scene back for 3 s (180 frames).
  RunResult run = RunHeadless(dir, 260,
                              R"([{"frame": 220, "tap": "PlayButton"},
                            {"frame": 220, "tap": "PlayButton"}])");
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(Count(run.events, "run_start"), 1);
  EXPECT_EQ(run.summary["frames"], 260);
  EXPECT_EQ(run.summary["state"], "running");
}

TEST(HeadlessRun, TheMenuWaitsWithoutPlay) {
  eng::test::ScopedTempDir dir;
  RunResult run = RunHeadless(dir, 240, "");
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(Count(run.events, "run_start"), 0);
  EXPECT_EQ(run.summary["state"], "menu");
  EXPECT_EQ(run.summary["cash"], 0);
}

TEST(HeadlessRun, ASeededRunReplaysFrameForFrame) {
  const std::string script = R"([{"frame": 200, "tap": "PlayButton"},
      {"frame": 260, "down": [270, 800]}, {"frame": 261, "move": [250, 800]},
      {"frame": 262, "move": [230, 800]}, {"frame": 263, "move": [210, 800]},
      {"frame": 264, "up": [210, 800]}])";
  eng::test::ScopedTempDir first;
  eng::test::ScopedTempDir second;
  RunResult a = RunHeadless(first, 900, script);
  RunResult b = RunHeadless(second, 900, script);
  ASSERT_EQ(a.status, 0);
  EXPECT_GT(a.events.size(), 1u);
  EXPECT_EQ(a.events, b.events);
  EXPECT_EQ(a.summary, b.summary);
}

// Only screenshot frames are drawn headless; drawing must change nothing the game decides. The
// shots fall on the menu, the press of Play, the drag and the run itself.
TEST(HeadlessRun, ARunGivesTheSameEventsAndSummaryDrawnOrNot) {
  const std::string script = R"([{"frame": 200, "tap": "PlayButton"},
      {"frame": 260, "down": [270, 800]}, {"frame": 261, "move": [250, 800]},
      {"frame": 262, "move": [230, 800]}, {"frame": 263, "move": [210, 800]},
      {"frame": 264, "up": [210, 800]}])";
  eng::test::ScopedTempDir undrawnDir;
  eng::test::ScopedTempDir drawnDir;
  Options drawn;
  for (std::uint64_t frame : {1, 150, 199, 200, 201, 260, 261, 262, 264, 300, 450, 600, 899}) {
    drawn.screenshots.push_back(
        {frame, drawnDir.Path() / ("shot-" + std::to_string(frame) + ".png")});
  }
  const RunResult undrawnRun = RunHeadless(undrawnDir, 900, script);
  const RunResult drawnRun = RunHeadless(drawnDir, 900, script, drawn);
  ASSERT_EQ(undrawnRun.status, 0);
  ASSERT_EQ(drawnRun.status, 0);
  for (const ScreenshotRequest& shot : drawn.screenshots) {
    EXPECT_GT(std::filesystem::file_size(shot.file), 0u) << shot.file;
  }
  EXPECT_EQ(Count(undrawnRun.events, "run_start"), 1);
  EXPECT_GT(Count(undrawnRun.events, "volley"), 0);
  EXPECT_EQ(undrawnRun.events, drawnRun.events);
  EXPECT_EQ(undrawnRun.summary, drawnRun.summary);
}

// Frame by frame through the app's loop: a headless frame is drawn when a screenshot is due, and
// not otherwise.
TEST(HeadlessRun, OnlyScreenshotFramesAreDrawn) {
  eng::test::ScopedTempDir dir;
  eng::Display display;
  ASSERT_EQ(display.Open({.headless = true}), "");
  GameHost host({.contentRoot = eng::test::SourceContentRoot(),
                 .dataDir = dir.Path(),
                 .renderer = display.Renderer()});
  ASSERT_TRUE(host.LoadBootScene());
  struct Case {
    std::uint64_t lastFrame;
    bool screenshot;  // of the last frame
  };
  const Case cases[] = {{30, false}, {31, true}, {32, false}, {200, false}, {201, true}};
  for (const Case& c : cases) {
    Options o;
    o.headless = true;
    o.frames = c.lastFrame;
    if (c.screenshot) o.screenshots.push_back({c.lastFrame, dir.Path() / "shot.png"});
    ASSERT_EQ(RunFrames(o, nullptr, display, host), 0);
    ASSERT_EQ(host.Engine().GetTime().frameCount, c.lastFrame);
    const eng::RenderStats drawn = host.Renderer()->LastFrameStats();
    EXPECT_EQ(drawn.drawCalls > 0, c.screenshot) << "frame " << c.lastFrame;
  }
}

TEST(HeadlessRun, ABrokenGameSceneEndsTheRunWithStatusTwo) {
  eng::test::ScopedTempDir dir;
  const std::filesystem::path content = dir.Path() / "content";
  std::filesystem::copy(eng::test::SourceContentRoot(), content,
                        std::filesystem::copy_options::recursive);
  const std::filesystem::path game = content / "scenes" / "game.json";
  nlohmann::json scene = nlohmann::json::parse(std::ifstream(game));
  scene["objects"][0]["colour"] = "blue";  // not a key an object may have
  std::ofstream(game) << scene.dump();
  Options o;
  o.content = content;
  RunResult run = RunHeadless(dir, 600, "", o);
  EXPECT_EQ(run.status, 2);
  EXPECT_LT(run.summary["frames"], 600);  // it stops once the boot card's load fails
}

TEST(HeadlessRun, AScreenshotThatCannotBeWrittenFailsTheRun) {
  eng::test::ScopedTempDir dir;
  Options o;
  o.screenshots.push_back({5, dir.Path() / "no" / "such" / "folder" / "shot.png"});
  RunResult run = RunHeadless(dir, 10, "", o);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.summary["frames"], 10);
}

TEST(HeadlessRun, TheShippedContentIsValid) {
  Options o;
  o.checkContent = true;
  EXPECT_EQ(RunGame(o), 0);
}

}  // namespace
}  // namespace skyvolley
