// Where log lines go: the terminal shows warnings and errors, a log file keeps every line and is
// kept small from one session to the next, and a file that cannot be written changes nothing.
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/scoped_temp_dir.h"

namespace eng::log {
namespace {

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// What the terminal shows of one info and one warning line at a terminal level.
std::string TerminalAt(spdlog::level::level_enum level) {
  SetTerminalLevel(level);
  testing::internal::CaptureStderr();
  Get("test").info("an info line");
  Get("test").warn("a warning line");
  std::string shown = testing::internal::GetCapturedStderr();
  SetTerminalLevel(spdlog::level::warn);
  return shown;
}

TEST(Log, TheTerminalShowsInfoLinesOnlyWhenVerbose) {
  const std::string quiet = TerminalAt(spdlog::level::warn);
  EXPECT_EQ(quiet.find("an info line"), std::string::npos) << quiet;
  EXPECT_NE(quiet.find("[warning] test: a warning line"), std::string::npos) << quiet;
  const std::string verbose = TerminalAt(spdlog::level::info);
  EXPECT_NE(verbose.find("[info] test: an info line"), std::string::npos) << verbose;
  EXPECT_NE(verbose.find("a warning line"), std::string::npos) << verbose;
}

TEST(Log, TheFileKeepsEveryLineAndTheSessionBeforeIt) {
  eng::test::ScopedTempDir dir;
  const std::filesystem::path file = dir.Path() / "game.log";
  for (const char* session : {"first", "second", "third"}) {
    LogFile log(file);
    ASSERT_TRUE(log.Opened());
    Get("test").info("{} session", session);
  }
  const std::string now = Read(file);
  EXPECT_NE(now.find("[info] test: third session"), std::string::npos) << now;
  EXPECT_EQ(now.find("second session"), std::string::npos) << "each session starts its own file";
  const std::string before = Read(dir.Path() / "game.1.log");
  EXPECT_NE(before.find("second session"), std::string::npos) << before;
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "game.2.log")) << "one session is kept";

  Get("test").info("after the file closed");
  EXPECT_EQ(Read(file).find("after the file closed"), std::string::npos);
}

TEST(Log, AFileThatCannotBeWrittenIsReportedAndLoggingGoesOn) {
  eng::test::ScopedTempDir dir;
  // A folder under a plain file cannot exist, even for root.
  const std::filesystem::path blocked = dir.Write("not-a-folder", "") / "game.log";
  LogFile log(blocked);
  ASSERT_FALSE(log.Opened());
  const std::string error = log.Opened().Error().Message();
  EXPECT_NE(error.find("cannot write the log file " + blocked.string()), std::string::npos)
      << error;
  CaptureLog captured;
  Get("test").warn("still logged");
  EXPECT_TRUE(captured.Contains(spdlog::level::warn, "still logged"));
}

}  // namespace
}  // namespace eng::log
