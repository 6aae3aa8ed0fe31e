// Where the autoplay bot wants the cannon: a pure decision over a snapshot of the level, so it
// can be tested without a scene.
//
// Surviving, it plans for the nearest row the cannon has not passed. A way through is a place
// where every block under the cannon's width can be shot away before the climb gets there,
// counting the time to slide over: it keeps to the nearest such place (so a column it has
// already cleared keeps it), takes a power-up lying on the way when that is a way through too,
// and when nothing is safe picks the least hopeless. Inside a row it holds its line, since
// sliding there meets the neighbours' sides. Crashing, it comes through a row the same way and
// then slides into the nearest block of the row it is in.
#pragma once

#include <optional>
#include <span>
#include <utility>

#include "engine/core/math.h"

namespace Tovani {

struct BlockView {
  eng::Vec2 center;   // world position
  float size = 1.0f;  // width and height in world units
  int hp = 1;
};

struct CannonView {
  eng::Vec2 center;    // world position
  eng::Vec2 halfSize;  // half width and half height of what touches the blocks
};

struct LevelView {
  CannonView cannon;
  float left = 0.0f;  // world x of the view's edges
  float right = 0.0f;
  std::span<const BlockView> blocks;
  std::span<const eng::Vec2> powerUps;
  float climbSpeed = 2.5f;        // world units per second
  float sideSpeed = 6.0f;         // how fast the bot slides the cannon, units per second
  float damagePerSecond = 15.0f;  // hit points the volleys take off what lies above
  // When known, where the straight balls of a volley leave, as x offsets from the cannon's
  // centre, and the hit points one such stream takes off per second: a block is then cleared
  // only by the streams that fly into it (damagePerSecond is not used).
  std::span<const float> streams;
  float damagePerStream = 0.0f;
  // Inside a row, slide through its gap toward the way through the next row (else hold the line).
  bool lookAhead = false;
  // Looking ahead, of the ways through a row take the one that leaves the most for the row after
  // (else the nearest).
  bool weighRowAfter = true;
  // Room kept from the sides of the gap it slides in, beyond touching (an unsteady hand's).
  float sideMargin = 0.0f;
};

enum class SteerGoal {
  Survive,  // fly through gaps and weak blocks, pick up power-ups on the way
  Crash,    // end the run on the nearest block
};

// The world x the cannon should head for now.
float ChooseTargetX(const LevelView& level, SteerGoal goal);

// Whether heading for x now gets the cannon through the nearest row ahead in time; inside a row,
// through the next one when looking ahead (else true, as with no row ahead: nothing to choose).
bool Passable(const LevelView& level, float x);

// How far the cannon can slide without touching the row it is inside (keeping the level's side
// margin), as (lowest x, highest x); nullopt when it is inside no row.
std::optional<std::pair<float, float>> SlideRoom(const LevelView& level);

}  // namespace Tovani
