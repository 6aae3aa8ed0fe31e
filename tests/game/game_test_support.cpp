#include "tests/game/game_test_support.h"

namespace game_test {

eng::SpriteRef SpriteOfSize(float width, float height) {
  auto sprite = std::make_shared<eng::Sprite>();
  sprite->file = "test.svg";
  sprite->pixelSize = {width * 100.0f, height * 100.0f};
  return sprite;
}

}  // namespace game_test
