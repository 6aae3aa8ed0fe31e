#include "app/input_script.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/content/json_text.h"
#include "tests/support/scoped_temp_dir.h"

namespace skyvolley {
namespace {

TEST(InputScript, StepsAreReadPerFrameInFileOrder) {
  auto script = InputScript::Parse(
      R"([{"frame": 10, "tap": "PlayButton"}, {"frame": 10, "tap": "PlayButton"},
          {"frame": 12, "down": [270, 800.5]}, {"frame": 13, "move": [300, 800]},
          {"frame": 14, "up": [300, 800]}])",
      "run.json");
  ASSERT_TRUE(script) << script.Error().Message();
  EXPECT_EQ(script->StepsAt(10).size(), 2u);
  EXPECT_EQ(script->StepsAt(10)[0].target, "PlayButton");
  ASSERT_EQ(script->StepsAt(12).size(), 1u);
  EXPECT_EQ(script->StepsAt(12)[0].action, ScriptStep::Action::Down);
  EXPECT_FLOAT_EQ(script->StepsAt(12)[0].position.y, 800.5f);
  EXPECT_EQ(script->StepsAt(14)[0].action, ScriptStep::Action::Up);
  EXPECT_TRUE(script->StepsAt(11).empty());
  EXPECT_EQ(script->LastFrame(), 14u);
}

TEST(InputScript, KeyAndPadStepsNameTheirKeysAsSdlDoes) {
  auto script = InputScript::Parse(
      R"([{"frame": 1, "key": "Down"}, {"frame": 1, "key": "Shift+Tab"}, {"frame": 1, "key": "P"},
          {"frame": 1, "key": "Return"}, {"frame": 1, "pad": "dpleft"}])",
      "run.json");
  ASSERT_TRUE(script) << script.Error().Message();
  const std::vector<ScriptStep> steps = script->StepsAt(1);
  ASSERT_EQ(steps.size(), 5u);
  struct Expected {
    ScriptStep::Action action;
    int code;
    int scancode;
    bool shift;
  };
  const Expected expected[] = {
      {ScriptStep::Action::Key, SDLK_DOWN, SDL_SCANCODE_DOWN, false},
      {ScriptStep::Action::Key, SDLK_TAB, SDL_SCANCODE_TAB, true},
      {ScriptStep::Action::Key, SDLK_p, SDL_SCANCODE_P, false},  // a letter by either case
      {ScriptStep::Action::Key, SDLK_RETURN, SDL_SCANCODE_RETURN, false},
      {ScriptStep::Action::Pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0, false},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(steps[i].action, expected[i].action);
    EXPECT_EQ(steps[i].code, expected[i].code);
    EXPECT_EQ(steps[i].scancode, expected[i].scancode);
    EXPECT_EQ(steps[i].shift, expected[i].shift);
  }
}

TEST(InputScript, BadScriptsGiveLocatedErrors) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"frame": 1})", "run.json: expected a list of steps"},
      {R"([{"frame": 1, "tap": "A"}, {"tap": "B"}])",
       "run.json: /1/frame: expected a frame number"},
      {R"([{"frame": -3, "tap": "A"}])", "run.json: /0/frame: expected a frame number"},
      {R"([{"frame": 0, "tap": "A"}])", "run.json: /0/frame: expected a frame number"},
      {R"([{"frame": 1, "tap": 5}])", "run.json: /0/tap: expected an object name"},
      {R"([{"frame": 1, "down": [1]}])", "run.json: /0/down: expected [x, y] in screen pixels"},
      {R"([{"frame": 1, "jump": true}])", "run.json: /0/jump: unknown step"},
      {R"([{"frame": 1}])",
       "run.json: /0: expected exactly one of tap, down, move, up, key or pad"},
      {R"([{"frame": 1, "key": "NoSuchKey"}])", "run.json: /0/key: expected a key name"},
      {R"([{"frame": 1, "key": "Shift+"}])", "run.json: /0/key: expected a key name"},
      {R"([{"frame": 1, "key": 40}])", "run.json: /0/key: expected a key name"},
      {R"([{"frame": 1, "pad": "z"}])", "run.json: /0/pad: expected a pad button"},
      {R"([{"frame": 1, "tap": "A", "up": [1, 2]}])", "run.json: /0: expected exactly one"},
      {R"([{"frame": 1, )", "run.json: line 1, column 15: invalid JSON: syntax error"},
      {R"([{"frame": 1e400, "tap": "PlayButton"}])",
       "run.json: /0/frame: line 1, column 12: number out of range: 1e400"},
      {R"([{"frame": 18446744073709551616, "tap": "A"}])",
       "run.json: /0/frame: expected a frame number"},
      // A coordinate the cannon could not survive: it would follow the drag out of all ranges.
      {R"([{"frame": 1, "down": [1e300, 800]}])", "run.json: /0/down: expected [x, y] in screen"},
      {R"([{"frame": 1, "move": [270, -2000000]}])", "run.json: /0/move: expected [x, y]"},
      {std::string(R"([{"frame": 1, "tap": "A"}])") + '\0' + R"([{"frame": 2, "tap": "B"}])",
       "run.json: line 1, column 27: invalid JSON: a NUL byte"},
  };
  for (const auto& [text, expected] : cases) {
    const eng::Result<InputScript> script = InputScript::Parse(text, "run.json");
    ASSERT_FALSE(script) << text;
    const std::string error = script.Error().Message();
    EXPECT_NE(error.find(expected), std::string::npos) << error;
  }
}

TEST(InputScript, OnlyRegularFilesOfSensibleSizeAreRead) {
  eng::test::ScopedTempDir dir;
  const std::filesystem::path fifo = dir.Path() / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::filesystem::path huge = dir.Path() / "huge.json";
  std::ofstream(huge) << "[";
  std::filesystem::resize_file(huge, eng::kMaxJsonFileBytes + 1);  // sparse: costs no disk
  const std::vector<std::pair<std::filesystem::path, std::string>> cases = {
      {"/dev/zero", "/dev/zero: not a regular file"},
      {fifo, fifo.string() + ": not a regular file"},
      {huge, huge.string() + ": larger than 16 MiB"},
      {dir.Path() / "missing.json", (dir.Path() / "missing.json").string() + ": no such file"},
  };
  for (const auto& [file, expected] : cases) {
    const eng::Result<InputScript> script = InputScript::Load(file);
    ASSERT_FALSE(script) << file;
    EXPECT_EQ(script.Error().where, file.string());
    const std::string error = script.Error().Message();
    EXPECT_EQ(error.rfind(expected, 0), 0u) << error;
  }
}

}  // namespace
}  // namespace skyvolley
