// Where the autoplay bot wants the cannon: a pure decision over a snapshot of the level, so it
// can be tested without a scene.
//
// Surviving, it looks at the nearest row the cannon has not passed and picks the column that is
// cheapest to fly through: a gap costs nothing, a block its hit points, and every column of
// sideways travel a little more; a power-up that lies before that row, with room to reach it,
// wins. Inside a row it holds its line, since sliding there meets the neighbours' sides. When
// told to crash, it comes through a gap the same way and then slides into the nearest block of
// the row it is in.
#pragma once

#include <span>

#include "engine/core/math.h"

namespace Tovani {

struct BlockView {
  eng::Vec2 center;   // world position
  float size = 1.0f;  // width and height in world units
  int hp = 1;
};

struct CannonView {
  eng::Vec2 center;    // world position
  eng::Vec2 halfSize;  // half width and half height of the cannon's picture
};

struct LevelView {
  CannonView cannon;
  float left = 0.0f;  // world x of the view's edges
  float right = 0.0f;
  std::span<const BlockView> blocks;
  std::span<const eng::Vec2> powerUps;
};

enum class SteerGoal {
  Survive,  // fly through gaps and weak blocks, pick up power-ups on the way
  Crash,    // end the run on the nearest block
};

// The world x the cannon should head for now.
float ChooseTargetX(const LevelView& level, SteerGoal goal);

}  // namespace Tovani
