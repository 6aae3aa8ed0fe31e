// A disk that fills up while the real program runs: under a file size limit every write past it
// fails as on a full disk. The events file then ends the run with status 2 and says so.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "tests/support/scoped_temp_dir.h"

namespace {

TEST(FullDisk, AnEventsFileThatCannotBeWrittenFailsTheRun) {
  eng::test::ScopedTempDir dir;
  // 512 bytes a file: less than an autoplay run's events; the store, limited too, is kept in
  // memory (and says so). A write past the limit fails instead of ending the process.
  const std::string command = "sh -c \"trap '' XFSZ; ulimit -f 1; exec " SKYVOLLEY_BINARY
                              " --headless --autoplay --seed 3 --data-dir " +
                              (dir.Path() / "data").string() + " --events " +
                              (dir.Path() / "events.jsonl").string() + "\" 2>&1 >/dev/null";
  FILE* run = ::popen(command.c_str(), "r");
  ASSERT_NE(run, nullptr);
  std::string err;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, run)) > 0;) err.append(buffer, n);
  const int status = ::pclose(run);
  ASSERT_TRUE(WIFEXITED(status)) << err;
  EXPECT_EQ(WEXITSTATUS(status), 2) << err;
  EXPECT_NE(err.find("events.jsonl: could not be written; the events file is incomplete"),
            std::string::npos)
      << err;
}

}  // namespace
