// The four vibrations on the desktop: only the game-over one reaches the platform.
#include "src/ui/vibration_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/platform.h"
#include "src/game/data.h"
#include "tests/game/game_test_support.h"

namespace {

// Routes the manager's calls through an engine whose platform service records each duration, while
// a listener flattens engine events into text, so one test can compare both outputs.
class RecordingPlatform : public eng::Platform {
 public:
  void Vibrate(int milliseconds) override { vibrations.push_back(milliseconds); }
  std::vector<int> vibrations;
};

TEST(VibrationManager, OnlyTheGameOverVibrationReachesThePlatformWhateverTheSetting) {
  game_test::EngineWithPrefs env;
  RecordingPlatform platform;
  env.engine.SetService<eng::Platform>(&platform);
  std::vector<std::string> events;
  env.engine.SetEventListener(
      [&](std::uint64_t, std::string_view name, const std::vector<eng::EventField>& fields) {
        // Both at(0) and std::get throw on an event with no fields or a first value that is not a
        // 64-bit integer, so a changed payload fails the test.
        events.push_back(std::string(name) + " " + fields.at(0).key + "=" +
                         std::to_string(std::get<std::int64_t>(fields.at(0).value)));
      });
  Tovani::VibrationManager::VibrateLight();
  Tovani::VibrationManager::VibrateMedium();
  Tovani::VibrationManager::VibrateHeavy();
  // Checked before the game-over call, so an entry here can only come from the three calls above.
  EXPECT_TRUE(platform.vibrations.empty());
  EXPECT_TRUE(events.empty());

  Tovani::Data::DisableVibration();  // the caller's to check, not the manager's
  Tovani::VibrationManager::VibrateGameOver();
  EXPECT_EQ(platform.vibrations, std::vector<int>{400});
  EXPECT_EQ(events, std::vector<std::string>{"vibrate ms=400"});
}

}  // namespace
