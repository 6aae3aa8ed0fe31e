// GameColors: the five colours a block can take; each names one sprite list of the block.
#pragma once

#include <cstdint>

namespace Tovani {

class GameColors {
 public:
  GameColors() = delete;

  // Stored as a 32-bit integer; the value is also the colour's random draw (0..4).
  enum class BlockColorType : std::int32_t {
    BLUE = 0,        // sprite list Blue
    GREEN = 1,       // sprite list Green
    LIGHTGREEN = 2,  // sprite list LightGreen
    YELLOW = 3,      // sprite list Yellow
    PURPLE = 4,      // sprite list Purple
  };

  static constexpr int kColorCount = 5;
};

}  // namespace Tovani
