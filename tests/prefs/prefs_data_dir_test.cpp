// Where the store lives when no data dir is given.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/prefs/prefs.h"

namespace {

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    Apply(value);
  }
  ~ScopedEnv() { Apply(old_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void Apply(const std::optional<std::string>& value) {
    if (value) {
      setenv(name_, value->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

  const char* name_;
  std::optional<std::string> old_;
};

TEST(PrefsDefaultDataDir, FollowsTheXdgRules) {
  // Stand-in folders; nothing is created there.
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "skyvolley-env";
  const std::filesystem::path fromHome = root / "home" / ".local" / "share" / "skyvolley";
  struct Case {
    const char* name;
    std::optional<std::string> xdgDataHome;
    std::filesystem::path expected;
  };
  const Case cases[] = {
      {"absolute XDG_DATA_HOME", (root / "xdg").string(), root / "xdg" / "skyvolley"},
      {"XDG_DATA_HOME unset", std::nullopt, fromHome},
      {"XDG_DATA_HOME empty", "", fromHome},
      {"relative XDG_DATA_HOME is ignored", "data", fromHome},
  };
  const ScopedEnv home("HOME", (root / "home").string());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
    EXPECT_EQ(eng::Prefs::DefaultDataDir("skyvolley"), c.expected);
  }
}

}  // namespace
