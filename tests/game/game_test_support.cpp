#include "tests/game/game_test_support.h"

#include <cstdlib>
#include <string>

namespace game_test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "skyvolley-game-XXXXXX").string();
  const char* made = mkdtemp(pattern.data());
  path_ = made == nullptr ? std::filesystem::path() : std::filesystem::path(made);
}

TempDir::~TempDir() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

eng::SpriteRef SpriteOfSize(float width, float height) {
  auto sprite = std::make_shared<eng::Sprite>();
  sprite->file = "test.svg";
  sprite->pixelSize = {width * 100.0f, height * 100.0f};
  return sprite;
}

}  // namespace game_test
