// The libraries the real program loads itself: SDL_image and SDL_ttf are mapped after main, only
// by a run that draws, and one that lacks a function is named without ending the run.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/scoped_temp_dir.h"

namespace {

struct Finished {
  int status = -1;  // the exit status; -1 when the program did not exit
  std::string err;  // what it wrote on stderr
};

// One headless run of the program with these arguments, `environment` set before it.
Finished Headless(const eng::test::ScopedTempDir& dir, const std::string& environment,
                  const std::string& arguments) {
  const std::string command = environment + " " SKYVOLLEY_BINARY " --headless --data-dir " +
                              (dir.Path() / "data").string() + " " + arguments + " 2>&1 >/dev/null";
  Finished run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    run.err.append(buffer, n);
  }
  const int status = ::pclose(pipe);
  if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  return run;
}

TEST(LoadedLibraries, ThePictureAndTextLibrariesLoadAfterMainAndOnlyForARunThatDraws) {
  eng::test::ScopedTempDir dir;
  struct Case {
    std::string arguments;
    bool draws;
  };
  const Case cases[] = {
      {"--frames 30", false},  // a headless frame is drawn only for a screenshot
      // Past the boot card's sky and the game-over pictures asked for ahead: a run that draws
      // nothing has none made.
      {"--frames 300", false},
      {"--frames 30 --screenshot 20:" + (dir.Path() / "shot.png").string(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    // The dynamic loader's own report of what it maps, and when.
    const Finished run = Headless(dir, "LD_DEBUG=libs", c.arguments);
    ASSERT_EQ(run.status, 0) << run.err.substr(0, 2000);
    const std::size_t main = run.err.find("initialize program: ");
    ASSERT_NE(main, std::string::npos) << "no loader report: " << run.err.substr(0, 2000);
    for (const char* library : {"libSDL2_image-2.0.so.0", "libSDL2_ttf-2.0.so.0"}) {
      SCOPED_TRACE(library);
      const std::size_t at = run.err.find(std::string("find library=") + library);
      if (!c.draws) {
        EXPECT_EQ(at, std::string::npos);
        continue;
      }
      ASSERT_NE(at, std::string::npos);
      EXPECT_GT(at, main);  // not linked: mapped by the program itself, after main
    }
  }
}

TEST(LoadedLibraries, ATextLibraryWithoutItsFunctionsIsNamedAndThePicturesStillCome) {
  eng::test::ScopedTempDir dir;
  const std::filesystem::path shot = dir.Path() / "shot.png";
  // The stand-in is found first, under SDL_ttf's own file name.
  const Finished run = Headless(dir, "LD_LIBRARY_PATH=" SKYVOLLEY_STAND_IN_TTF_DIR,
                                "--frames 3 --screenshot 2:" + shot.string());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("no text can be drawn: libSDL2_ttf-2.0.so.0: has no TTF_Init"),
            std::string::npos)
      << run.err;
  EXPECT_TRUE(std::filesystem::is_regular_file(shot));
}

}  // namespace
