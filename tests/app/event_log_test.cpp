#include "app/event_log.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "tests/support/scoped_temp_dir.h"

namespace skyvolley {
namespace {

TEST(EventLog, LinesStartWithFrameAndEventThenTheFieldsInOrder) {
  EXPECT_EQ(EventLog::Format(12, "run_start", {}), R"({"frame":12,"event":"run_start"})");
  EXPECT_EQ(
      EventLog::Format(
          900, "run_end",
          {{"score", std::int64_t{57}}, {"cash", std::int64_t{60}}, {"record", std::int64_t{57}}}),
      R"({"frame":900,"event":"run_end","score":57,"cash":60,"record":57})");
  EXPECT_EQ(EventLog::Format(3, "pickup", {{"type", std::string("SPEED")}}),
            R"({"frame":3,"event":"pickup","type":"SPEED"})");
}

TEST(EventLog, ARegularFileIsEmptiedOnOpeningAndWrittenALineAtATime) {
  eng::test::ScopedTempDir dir;
  const std::filesystem::path file = dir.Write("events.jsonl", "an older run's lines\n");
  EventLog log;
  const eng::Result<> opened = log.Open(file);
  ASSERT_TRUE(opened) << opened.Error().Message();
  log.Write(7, "bottle", {{"n", std::int64_t{2}}});
  std::stringstream text;
  text << std::ifstream(file).rdbuf();
  EXPECT_EQ(text.str(), "{\"frame\":7,\"event\":\"bottle\",\"n\":2}\n");
  EXPECT_FALSE(log.Failed());
}

// A terminal is written as it is; once its other end is gone, writing fails and says so.
TEST(EventLog, ATerminalIsWrittenAndAFailedWriteIsKept) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  const std::string terminal = ::ptsname(master);
  EventLog log;
  const eng::Result<> opened = log.Open(terminal);
  ASSERT_TRUE(opened) << opened.Error().Message();
  log.Write(1, "run_start", {});
  EXPECT_FALSE(log.Failed());
  ::close(master);
  log.Write(2, "run_end", {});
  EXPECT_TRUE(log.Failed());
}

TEST(EventLog, WhatIsNeitherARegularFileNorATerminalIsRefusedWithoutWaiting) {
  eng::test::ScopedTempDir dir;
  const std::filesystem::path fifo = dir.Path() / "events.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::filesystem::path& file : {fifo, std::filesystem::path("/dev/null"), dir.Path()}) {
    SCOPED_TRACE(file.string());
    EventLog log;
    const eng::Result<> opened = log.Open(file);
    ASSERT_FALSE(opened);
    const std::string error = opened.Error().Message();
    EXPECT_NE(error.find(file.string() + ": cannot be written"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace skyvolley
