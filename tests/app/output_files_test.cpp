// An output the run writes on request (--events, --screenshot) is refused up front, with exit 2
// and a message naming the option, the path and what it resolves to, when it is the store, one
// of its companions, the script, a content file or another output, or when it is not a regular
// file or a terminal. Nothing is opened or truncated first.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "app/game_app.h"
#include "app/options.h"
#include "engine/prefs/prefs.h"
#include "tests/support/scoped_temp_dir.h"

namespace skyvolley {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A data dir whose store holds some cash, a script, and a small content folder.
struct RunFiles {
  eng::test::ScopedTempDir dir;
  fs::path data = dir.Path() / "data";
  fs::path store = eng::Prefs::FileIn(data);
  fs::path script = dir.Write("script.json", R"([{"frame": 5, "tap": "PlayButton"}])");
  fs::path content = dir.Path() / "content";
  fs::path buildIndex = dir.Write("content/build.json", R"({"scenes": ["scenes/boot.json"]})");

  RunFiles() {
    eng::Prefs prefs(data);
    prefs.SetInt("cash", 5048);
  }

  Options Run() const {
    Options o;
    o.headless = true;
    o.frames = 10;
    o.dataDir = data;
    o.content = content;
    o.script = script;
    return o;
  }
};

// An output arranged to be something the run reads or keeps.
struct Case {
  const char* name;
  std::function<void(const RunFiles&, Options&)> arrange;
  const char* said;  // in the message after "resolves to <path>, "
};

// The run is refused with exit 2, the message names the output and what it is, and the store,
// the script and the content are as they were.
void ExpectRefusedAndLeftAlone(const Case& c) {
  SCOPED_TRACE(c.name);
  RunFiles s;
  Options o = s.Run();
  c.arrange(s, o);
  const std::string storeBefore = ReadAll(s.store);
  const std::string scriptBefore = ReadAll(s.script);
  const std::string contentBefore = ReadAll(s.buildIndex);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int status = RunGame(o);
  testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 2);
  const std::string given = o.screenshots.empty()
                                ? "--events " + o.events->string()
                                : "--screenshot " + std::to_string(o.screenshots.back().frame) +
                                      ":" + o.screenshots.back().file.string();
  EXPECT_NE(err.find(given + ": resolves to "), std::string::npos) << err;
  EXPECT_NE(err.find(c.said), std::string::npos) << err;
  EXPECT_EQ(ReadAll(s.store), storeBefore);
  EXPECT_EQ(ReadAll(s.script), scriptBefore);
  EXPECT_EQ(ReadAll(s.buildIndex), contentBefore);
  EXPECT_EQ(eng::Prefs(s.data).GetInt("cash"), 5048);
}

TEST(OutputFiles, AnOutputThatIsWhatTheRunReadsOrKeepsIsRefusedAndLeftAlone) {
  const std::vector<Case> cases = {
      {"events is the store", [](const RunFiles& s, Options& o) { o.events = s.store; },
       "the preference store"},
      {"events is the store by another name",
       [](const RunFiles& s, Options& o) {
         o.events = s.data / "." / ".." / "data" / "prefs.sqlite3";
       },
       "the preference store"},
      {"events links to the store",
       [](const RunFiles& s, Options& o) {
         fs::create_symlink(s.store, s.dir.Path() / "events.jsonl");
         o.events = s.dir.Path() / "events.jsonl";
       },
       "the preference store"},
      {"events links to the store's WAL that is not made yet",
       [](const RunFiles& s, Options& o) {
         fs::create_symlink(s.data / "prefs.sqlite3-wal", s.dir.Path() / "events.jsonl");
         o.events = s.dir.Path() / "events.jsonl";
       },
       "the preference store's -wal file"},
      {"a screenshot links to the store",
       [](const RunFiles& s, Options& o) {
         fs::create_symlink(s.store, s.dir.Path() / "shot.png");
         o.screenshots.push_back({5, s.dir.Path() / "shot.png"});
       },
       "the preference store"},
      {"a screenshot is the store's journal",
       [](const RunFiles& s, Options& o) {
         fs::create_symlink("data/prefs.sqlite3-journal", s.dir.Path() / "shot.png");
         o.screenshots.push_back({5, s.dir.Path() / "shot.png"});
       },
       "the preference store's -journal file"},
      {"events is the script", [](const RunFiles& s, Options& o) { o.events = s.script; },
       "the input script (--script)"},
      {"events is a content file through a link",
       [](const RunFiles& s, Options& o) {
         fs::create_symlink(s.buildIndex, s.dir.Path() / "events.jsonl");
         o.events = s.dir.Path() / "events.jsonl";
       },
       "the content file build.json"},
      {"two screenshots write one file",
       [](const RunFiles& s, Options& o) {
         o.screenshots.push_back({5, s.dir.Path() / "shot.png"});
         o.screenshots.push_back({8, s.dir.Path() / "." / "shot.png"});
       },
       "which --screenshot 5:"},
      {"a screenshot not made yet is where the events go",
       [](const RunFiles& s, Options& o) {
         o.events = s.dir.Path() / "out.png";
         fs::create_symlink("out.png", s.dir.Path() / "link.png");
         o.screenshots.push_back({5, s.dir.Path() / "link.png"});
       },
       "which --events"},
      {"events is a folder", [](const RunFiles& s, Options& o) { o.events = s.data; }, "a folder"},
      {"events is a device that is not a terminal",
       [](const RunFiles&, Options& o) { o.events = "/dev/null"; },
       "a device that is not a terminal"},
  };
  for (const Case& c : cases) ExpectRefusedAndLeftAlone(c);
}

// On its own: the web build's file system under node makes no hard links.
TEST(OutputFiles, AHardLinkToTheStoreIsRefusedAndLeftAlone) {
  ExpectRefusedAndLeftAlone({"a hard link to the store",
                             [](const RunFiles& s, Options& o) {
                               fs::create_hard_link(s.store, s.dir.Path() / "events.jsonl");
                               o.events = s.dir.Path() / "events.jsonl";
                             },
                             "the preference store"});
}

// Opening a FIFO for writing waits for a reader; a run must refuse it at once instead. On failure
// this test does not end (ctest's timeout stops it).
TEST(OutputFiles, AFifoIsRefusedWithoutWaitingForAReader) {
  for (const bool linked : {false, true}) {
    SCOPED_TRACE(linked ? "through a link" : "named directly");
    RunFiles s;
    const fs::path fifo = s.dir.Path() / "events.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    Options o = s.Run();
    o.events = fifo;
    if (linked) {
      fs::create_symlink(fifo, s.dir.Path() / "events.jsonl");
      o.events = s.dir.Path() / "events.jsonl";
    }
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunGame(o), 2);
    testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("a FIFO (named pipe)"), std::string::npos) << err;
  }
}

TEST(OutputFiles, AFifoWithAReaderIsRefusedToo) {
  RunFiles s;
  const fs::path fifo = s.dir.Path() / "events.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  Options o = s.Run();
  o.events = fifo;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunGame(o), 2);
  testing::internal::GetCapturedStdout();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("a FIFO (named pipe)"), std::string::npos);
  char byte = 0;
  EXPECT_LE(::read(reader, &byte, 1), 0);  // nothing was written into it
  ::close(reader);
}

}  // namespace
}  // namespace skyvolley
