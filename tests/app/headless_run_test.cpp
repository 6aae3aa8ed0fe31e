// Whole headless runs of the real content, in process, as a tool would drive them.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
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

TEST(HeadlessRun, KeyAndPadStepsPlayThroughTheKeyTable) {
  eng::test::ScopedTempDir dir;
  // Tab shows the ring on Play, Tab moves it to the store, Enter opens it; in the store the ring
  // starts on the first tab, Down goes to the items and the pad's A chooses one; Escape closes
  // the store, and Space presses Play.
  RunResult run = RunHeadless(dir, 300,
                              R"([{"frame": 200, "key": "Tab"}, {"frame": 201, "key": "Tab"},
                                  {"frame": 202, "key": "Return"}, {"frame": 210, "key": "Down"},
                                  {"frame": 211, "key": "Right"}, {"frame": 212, "pad": "a"},
                                  {"frame": 220, "key": "Escape"}, {"frame": 230, "key": "Space"}])");
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(Count(run.events, "store_select"), 1);
  EXPECT_EQ(Count(run.events, "run_start"), 1);
  EXPECT_EQ(run.summary["state"], "running");
}

// The number the README gives script writers: the boot card waits 3 s from its first frame and
// its load lands at the end of the frame after the one that starts it, so Play is on screen from
// frame 183.
TEST(HeadlessRun, TheFirstTapThatFindsPlayIsAtFrame183) {
  for (const auto& [frame, runs] : {std::pair{182, 0}, std::pair{183, 1}}) {
    eng::test::ScopedTempDir dir;
    RunResult run = RunHeadless(
        dir, 190, R"([{"frame": )" + std::to_string(frame) + R"(, "tap": "PlayButton"}])");
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(Count(run.events, "run_start"), runs) << "a tap at frame " << frame;
  }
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
  ASSERT_TRUE(display.Open({.headless = true}));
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

// --frames refuses a later screenshot before the run (see the option tests); a run that ends by
// itself first must not call the screenshot it never took a success either.
TEST(HeadlessRun, AScreenshotOfAFrameTheRunNeverReachedFailsIt) {
  eng::test::ScopedTempDir dir;
  Options o;
  o.headless = true;
  o.bot = Tovani::BotStrategy::Idle;
  o.maxSeconds = 0.5;
  o.dataDir = dir.Path() / "data";
  o.screenshots.push_back({2, dir.Path() / "early.png"});
  o.screenshots.push_back({100000, dir.Path() / "late.png"});
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int status = RunGame(o);
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 2);
  EXPECT_NE(err.find("--screenshot 100000:" + (dir.Path() / "late.png").string() +
                     ": the run ended at frame "),
            std::string::npos)
      << err;
  EXPECT_NE(out.find("\"end\":\"limit\""), std::string::npos) << "the run itself went as asked";
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "early.png"));
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "late.png"));
}

// The terminal shows info lines only when asked; the data dir's log file always has them, and
// stdout holds the summary line alone either way.
TEST(HeadlessRun, InfoLinesGoToTheLogFileAndToTheTerminalOnlyWhenVerbose) {
  for (bool verbose : {false, true}) {
    SCOPED_TRACE(verbose ? "--verbose" : "quiet");
    eng::test::ScopedTempDir dir;
    Options o;
    o.headless = true;
    o.frames = 30;
    o.verbose = verbose;
    o.dataDir = dir.Path() / "data";
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    ASSERT_EQ(RunGame(o), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("[info] platform: headless display") != std::string::npos, verbose) << err;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    EXPECT_TRUE(out.starts_with("{\"frames\":30,")) << out;
    std::ifstream log(*o.dataDir / "skyvolley.log");
    const std::string logged{std::istreambuf_iterator<char>(log), {}};
    EXPECT_NE(logged.find("[info] platform: headless display"), std::string::npos) << logged;
  }
}

TEST(HeadlessRun, ADataDirThatCannotHoldALogFilePlaysOn) {
  eng::test::ScopedTempDir dir;
  Options o;
  o.headless = true;
  o.frames = 30;
  o.dataDir = dir.Write("a-file", "") / "data";  // no folder can be made under a file, even by root
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  RunGame(o);
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(out.starts_with("{\"frames\":30,")) << out;
  EXPECT_NE(err.find("this session keeps no log file"), std::string::npos) << err;
}

TEST(HeadlessRun, TheShippedContentIsValid) {
  Options o;
  o.checkContent = true;
  EXPECT_EQ(RunGame(o), 0);
}

}  // namespace
}  // namespace skyvolley
