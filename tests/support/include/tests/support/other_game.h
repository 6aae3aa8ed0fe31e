// Another game on the same data dir, as a second process would be: it opens its own store and
// holds the store's write lock through one change while the test acts.
//
//   eng::test::WhileAnotherGameWrites(dir, [](eng::Prefs& p) { p.SetInt("cash", 500); },
//                                     [&] { game.Tap("UpgradeSpeedButton"); });
#pragma once

#include <filesystem>
#include <functional>

namespace eng {
class Prefs;
}

namespace eng::test {

// Runs `change` in a transaction of a second store on dataDir, on another thread, and calls
// `meanwhile` once the change has run but before it commits; the commit follows half a second
// later, while `meanwhile` may still wait for the lock. Returns when both are done.
void WhileAnotherGameWrites(const std::filesystem::path& dataDir,
                            const std::function<void(eng::Prefs&)>& change,
                            const std::function<void()>& meanwhile);

}  // namespace eng::test
