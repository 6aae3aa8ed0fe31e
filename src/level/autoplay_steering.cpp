#include "src/level/autoplay_steering.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace Tovani {
namespace {

// Hit points a player would rather shoot through than slide one column for.
constexpr float kCostPerColumn = 0.75f;
// Rows closer than this (world units above the cannon) leave no time to fetch a power-up first.
constexpr float kPowerUpRoom = 1.5f;
// Blocks this close in y belong to one row.
constexpr float kRowTolerance = 0.01f;

struct Row {
  float y = 0.0f;
  float size = 0.0f;
  std::vector<const BlockView*> blocks;
};

// The lowest row whose top is still above the cannon's bottom edge.
std::optional<Row> NearestRowAhead(const LevelView& level) {
  const float cannonBottom = level.cannon.center.y - level.cannon.halfSize.y;
  std::optional<Row> row;
  for (const BlockView& block : level.blocks) {
    if (block.center.y + block.size * 0.5f <= cannonBottom) continue;
    if (!row || block.center.y < row->y - kRowTolerance) {
      row = Row{block.center.y, block.size, {}};
    }
  }
  if (!row) return row;
  for (const BlockView& block : level.blocks) {
    if (std::fabs(block.center.y - row->y) <= kRowTolerance) row->blocks.push_back(&block);
  }
  return row;
}

// The column centre of the row's cheapest way through.
float CheapestColumn(const LevelView& level, const Row& row) {
  const float x = level.cannon.center.x;
  const int columns =
      std::max(1, static_cast<int>(std::lround((level.right - level.left) / row.size)));
  float bestX = x;
  float bestCost = std::numeric_limits<float>::max();
  for (int j = 0; j < columns; ++j) {
    const float centre = level.left + row.size * (static_cast<float>(j) + 0.5f);
    float hp = 0.0f;
    for (const BlockView* block : row.blocks) {
      if (std::fabs(block->center.x - centre) < row.size * 0.5f) hp = static_cast<float>(block->hp);
    }
    const float cost = hp + kCostPerColumn * std::fabs(centre - x) / row.size;
    if (cost < bestCost) {
      bestCost = cost;
      bestX = centre;
    }
  }
  return bestX;
}

}  // namespace

float ChooseTargetX(const LevelView& level, SteerGoal goal) {
  const CannonView& cannon = level.cannon;
  const std::optional<Row> row = NearestRowAhead(level);
  if (!row) return cannon.center.x;

  const float cannonTop = cannon.center.y + cannon.halfSize.y;
  const float rowBottom = row->y - row->size * 0.5f;
  if (cannonTop > rowBottom) {
    if (goal == SteerGoal::Survive) return cannon.center.x;
    const BlockView* nearest = nullptr;
    for (const BlockView* block : row->blocks) {
      if (nearest == nullptr || std::fabs(block->center.x - cannon.center.x) <
                                    std::fabs(nearest->center.x - cannon.center.x)) {
        nearest = block;
      }
    }
    return nearest == nullptr ? cannon.center.x : nearest->center.x;
  }

  if (goal == SteerGoal::Survive && rowBottom - cannonTop > kPowerUpRoom) {
    for (const eng::Vec2& powerUp : level.powerUps) {
      if (powerUp.y > cannon.center.y && powerUp.y < rowBottom) return powerUp.x;
    }
  }
  return CheapestColumn(level, *row);
}

}  // namespace Tovani
