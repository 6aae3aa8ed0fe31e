// The bot drags by the touch pad's own sensitivity: whatever the scene sets, the cannon gets the
// speeds the bot chose, so the run it plays is the same.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_host.h"
#include "src/autoplay/autoplay.h"
#include "src/player/touchpad.h"
#include "tests/support/inline_scene.h"
#include "tests/support/scoped_temp_dir.h"

namespace {

constexpr int kPlayFrames = 1500;

// A copy of the real content whose game scene gives the pad `sensitivity`.
std::filesystem::path ContentWithSensitivity(const eng::test::ScopedTempDir& dir,
                                             const std::string& sensitivity) {
  const std::filesystem::path root = dir.Path() / "content";
  std::filesystem::copy(eng::test::SourceContentRoot(), root,
                        std::filesystem::copy_options::recursive);
  std::ifstream in(root / "scenes/game.json");
  std::stringstream text;
  text << in.rdbuf();
  std::string scene = text.str();
  const std::string setting = "\"_sensitivity\": 0.6";
  const std::size_t at = scene.find(setting);
  EXPECT_NE(at, std::string::npos) << "the game scene no longer sets the pad's sensitivity";
  if (at != std::string::npos) {
    scene.replace(at, setting.size(), "\"_sensitivity\": " + sensitivity);
  }
  std::ofstream(root / "scenes/game.json") << scene;
  return root;
}

// The pad's value (the cannon's sideways speed) in each of the first frames of play (the first
// rows of this seed leave the bot nothing to steer for some 16 s).
std::vector<float> PadSpeeds(const std::string& sensitivity) {
  eng::test::ScopedTempDir dir;
  skyvolley::GameHost game({.contentRoot = ContentWithSensitivity(dir, sensitivity),
                            .dataDir = dir.Path() / "data",
                            .seed = 5,
                            .autoplay = true});
  EXPECT_TRUE(game.LoadBootScene());
  std::vector<float> speeds;
  for (int frame = 0; frame < 3000 && static_cast<int>(speeds.size()) < kPlayFrames; ++frame) {
    game.RunFrame(1.0f / 60.0f, eng::FrameDraw::Skip);
    if (game.Bot()->CurrentPhase() != Tovani::Autoplay::Phase::Playing) continue;
    for (eng::SceneObject* object : game.Engine().GetScene().Objects()) {
      if (const auto* pad = object->GetComponent<Tovani::Touchpad>()) {
        speeds.push_back(pad->HorizontalValue());
      }
    }
  }
  return speeds;
}

TEST(AutoplayPad, TheCannonGetsTheBotsSpeedsWhateverThePadSensitivity) {
  const std::vector<float> usual = PadSpeeds("0.6");
  ASSERT_EQ(static_cast<int>(usual.size()), kPlayFrames);
  float fastest = 0.0f;
  for (const float v : usual) fastest = std::max(fastest, std::fabs(v));
  EXPECT_GT(fastest, 1.0f) << "the bot never steered: the comparison would prove nothing";

  for (const char* sensitivity : {"0.3", "1.2"}) {
    SCOPED_TRACE(sensitivity);
    const std::vector<float> other = PadSpeeds(sensitivity);
    ASSERT_EQ(other.size(), usual.size());
    for (std::size_t i = 0; i < usual.size(); ++i) {
      ASSERT_NEAR(other[i], usual[i], 1e-3f) << "frame " << i << " of play";
    }
  }
}

}  // namespace
