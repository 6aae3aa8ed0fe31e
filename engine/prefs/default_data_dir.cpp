#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "engine/prefs/prefs.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// A variable's value, or empty if unset.
std::string_view Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// $HOME, else the home of the user database; empty if neither says.
fs::path HomeDir() {
  if (const std::string_view home = Env("HOME"); !home.empty()) return fs::path(home);
  passwd entry{};
  passwd* found = nullptr;
  std::vector<char> buffer(16384);
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr) {
    return fs::path(found->pw_dir);
  }
  return {};
}

}  // namespace

fs::path Prefs::DefaultDataDir(std::string_view folder) {
  // The XDG base directory rules say to ignore a relative path here.
  if (const fs::path xdg(Env("XDG_DATA_HOME")); xdg.is_absolute()) return xdg / folder;
  return HomeDir() / ".local" / "share" / folder;
}

}  // namespace eng
