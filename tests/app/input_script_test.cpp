#include "app/input_script.h"

#include <gtest/gtest.h>

namespace skyvolley {
namespace {

TEST(InputScript, StepsAreReadPerFrameInFileOrder) {
  std::string error;
  auto script = InputScript::Parse(
      R"([{"frame": 10, "tap": "PlayButton"}, {"frame": 10, "tap": "PlayButton"},
          {"frame": 12, "down": [270, 800.5]}, {"frame": 13, "move": [300, 800]},
          {"frame": 14, "up": [300, 800]}])",
      "run.json", error);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->StepsAt(10).size(), 2u);
  EXPECT_EQ(script->StepsAt(10)[0].target, "PlayButton");
  ASSERT_EQ(script->StepsAt(12).size(), 1u);
  EXPECT_EQ(script->StepsAt(12)[0].action, ScriptStep::Action::Down);
  EXPECT_FLOAT_EQ(script->StepsAt(12)[0].position.y, 800.5f);
  EXPECT_EQ(script->StepsAt(14)[0].action, ScriptStep::Action::Up);
  EXPECT_TRUE(script->StepsAt(11).empty());
  EXPECT_EQ(script->LastFrame(), 14u);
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
      {R"([{"frame": 1}])", "run.json: /0: expected exactly one of tap, down, move or up"},
      {R"([{"frame": 1, "tap": "A", "up": [1, 2]}])", "run.json: /0: expected exactly one"},
      {R"([{"frame": 1, )", "run.json: not valid JSON"},
  };
  for (const auto& [text, expected] : cases) {
    std::string error;
    EXPECT_FALSE(InputScript::Parse(text, "run.json", error)) << text;
    EXPECT_NE(error.find(expected), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace skyvolley
