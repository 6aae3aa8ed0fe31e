// The libraries the real program loads itself: SDL_image and SDL_ttf are mapped after main, only
// by a run that draws, fontconfig after main in every run; one that lacks a function is named
// without ending the run.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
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

std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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
    // fontconfig, and the FreeType, PNG and Brotli libraries it pulls in, for the font search
    // every run starts; the picture and text libraries only when a frame is drawn.
    struct Library {
      const char* file;
      bool loads;
    };
    const Library libraries[] = {{"libSDL2_image-2.0.so.0", c.draws},
                                 {"libSDL2_ttf-2.0.so.0", c.draws},
                                 {"libfontconfig.so.1", true},
                                 {"libfreetype.so.6", true},
                                 {"libpng16.so.16", true},
                                 {"libbrotlidec.so.1", true}};
    for (const Library& library : libraries) {
      SCOPED_TRACE(library.file);
      const std::size_t at = run.err.find(std::string("find library=") + library.file);
      if (!library.loads) {
        EXPECT_EQ(at, std::string::npos);
        continue;
      }
      ASSERT_NE(at, std::string::npos);
      EXPECT_GT(at, main);  // not linked: mapped by the program itself, after main
    }
  }
}

// A stand-in under the library's file name, found first, has none of its functions. Without
// SDL_ttf's the pictures come without text; without fontconfig's the font is the file Debian's
// fonts-dejavu-core installs, which is what fontconfig picks on a machine with it, so the frame is
// the one a run with fontconfig draws.
TEST(LoadedLibraries, ALibraryWithoutItsFunctionsIsNamedAndThePicturesStillCome) {
  eng::test::ScopedTempDir dir;
  const std::string arguments = "--frames 31 --screenshot 30:";  // the menu's title is up by then
  const std::filesystem::path whole = dir.Path() / "whole.png";
  const Finished reference = Headless(dir, "", arguments + whole.string());
  ASSERT_EQ(reference.status, 0) << reference.err;
  struct Case {
    const char* standInDir;
    std::string logged;
    bool drawsText;
  };
  const Case cases[] = {
      {SKYVOLLEY_STAND_IN_TTF_DIR, "no text can be drawn: libSDL2_ttf-2.0.so.0: has no TTF_Init",
       false},
      {SKYVOLLEY_STAND_IN_FONTCONFIG_DIR,
       "render: libfontconfig.so.1: has no FcInitLoadConfigAndFonts; text is drawn "
       "in " SKYVOLLEY_FONT_FILE,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.standInDir);
    const std::filesystem::path shot = dir.Path() / "shot.png";
    std::filesystem::remove(shot);
    const Finished run =
        Headless(dir, std::string("LD_LIBRARY_PATH=") + c.standInDir, arguments + shot.string());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find(c.logged), std::string::npos) << run.err;
    ASSERT_TRUE(std::filesystem::is_regular_file(shot));
    EXPECT_EQ(Bytes(shot) == Bytes(whole), c.drawsText);
  }
}

}  // namespace
