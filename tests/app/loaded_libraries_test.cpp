// Which libraries the real program maps, as the dynamic loader reports them: SDL_image and
// SDL_ttf are loaded after main, and only by a run that draws.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "tests/support/scoped_temp_dir.h"

namespace {

// The loader's report (LD_DEBUG=libs) of one headless run with these arguments.
std::string LoaderReport(const eng::test::ScopedTempDir& dir, const std::string& arguments) {
  const std::string command = "LD_DEBUG=libs " SKYVOLLEY_BINARY " --headless --data-dir " +
                              (dir.Path() / "data").string() + " " + arguments + " 2>&1 >/dev/null";
  FILE* run = ::popen(command.c_str(), "r");
  EXPECT_NE(run, nullptr);
  if (run == nullptr) return "";
  std::string report;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, run)) > 0;)
    report.append(buffer, n);
  const int status = ::pclose(run);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << arguments;
  return report;
}

TEST(LoadedLibraries, ThePictureAndTextLibrariesLoadAfterMainAndOnlyForARunThatDraws) {
  eng::test::ScopedTempDir dir;
  struct Case {
    std::string arguments;
    bool draws;
  };
  const Case cases[] = {
      {"--frames 30", false},  // a headless frame is drawn only for a screenshot
      {"--frames 30 --screenshot 20:" + (dir.Path() / "shot.png").string(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const std::string report = LoaderReport(dir, c.arguments);
    const std::size_t main = report.find("initialize program: ");
    ASSERT_NE(main, std::string::npos) << "no loader report: " << report.substr(0, 2000);
    for (const char* library : {"libSDL2_image-2.0.so.0", "libSDL2_ttf-2.0.so.0"}) {
      SCOPED_TRACE(library);
      const std::size_t at = report.find(std::string("find library=") + library);
      if (!c.draws) {
        EXPECT_EQ(at, std::string::npos);
        continue;
      }
      ASSERT_NE(at, std::string::npos);
      EXPECT_GT(at, main);  // not linked: mapped by the program itself, after main
    }
  }
}

}  // namespace
