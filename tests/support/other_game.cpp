#include "tests/support/other_game.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "engine/prefs/prefs.h"

namespace eng::test {

void WhileAnotherGameWrites(const std::filesystem::path& dataDir,
                            const std::function<void(eng::Prefs&)>& change,
                            const std::function<void()>& meanwhile) {
  std::promise<void> changed;
  std::thread other([&] {
    eng::Prefs prefs(dataDir);
    const eng::Result<eng::Prefs::Stored> result = prefs.Update([&](eng::Prefs& p) {
      change(p);
      changed.set_value();
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
    });
    ASSERT_TRUE(result) << result.Error().Message();
    EXPECT_EQ(*result, eng::Prefs::Stored::kOnDisk);
  });
  changed.get_future().wait();
  meanwhile();
  other.join();
}

}  // namespace eng::test
