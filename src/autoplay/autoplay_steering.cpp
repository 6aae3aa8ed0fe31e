#include "src/autoplay/autoplay_steering.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <utility>

#include "src/player/ball.h"

namespace Tovani {
namespace {

// Blocks this close in y belong to one row.
constexpr float kRowTolerance = 0.01f;
// Box2D counts shapes closer than its skin as touching; keep clear of neighbours by more.
constexpr float kClearance = 0.02f;
// Seconds to come to rest on a new line, and a margin for balls still on their way.
constexpr float kSettleSeconds = 0.15f;
constexpr float kSafetySeconds = 0.15f;
// What a block that no stream reaches takes to clear: more than any climb leaves.
constexpr float kNever = 1.0e6f;
// Seconds of slack for the row after that count as no better.
constexpr float kLookAheadMargin = 0.05f;

// A row is the level's blocks at its height, found by filtering rather than copied, so that
// steering builds nothing on the heap.
struct Row {
  float y = 0.0f;
  float size = 0.0f;
  std::span<const BlockView> all;  // every block of the level

  bool Holds(const BlockView& block) const {
    return std::fabs(block.center.y - y) <= kRowTolerance;
  }
  template <class Visit>
  void ForEachBlock(Visit visit) const {
    for (const BlockView& block : all) {
      if (Holds(block)) visit(block);
    }
  }
};

// The lowest row whose top is still above `above`.
std::optional<Row> LowestRowAbove(const LevelView& level, float above) {
  std::optional<Row> row;
  for (const BlockView& block : level.blocks) {
    if (block.center.y + block.size * 0.5f <= above) continue;
    if (!row || block.center.y < row->y - kRowTolerance) {
      row = Row{block.center.y, block.size, level.blocks};
    }
  }
  return row;
}

// The lowest row whose top is still above the cannon's bottom edge.
std::optional<Row> NearestRowAhead(const LevelView& level) {
  return LowestRowAbove(level, level.cannon.center.y - level.cannon.halfSize.y);
}

// How far the cannon can slide inside `row` without touching one of its blocks.
std::pair<float, float> FreeSpan(const LevelView& level, const Row& row) {
  const CannonView& cannon = level.cannon;
  float lo = level.left + cannon.halfSize.x;
  float hi = level.right - cannon.halfSize.x;
  row.ForEachBlock([&](const BlockView& block) {
    const float reach = block.size * 0.5f + cannon.halfSize.x + kClearance + level.sideMargin;
    if (block.center.x <= cannon.center.x) lo = std::max(lo, block.center.x + reach);
    if (block.center.x >= cannon.center.x) hi = std::min(hi, block.center.x - reach);
  });
  return {lo, std::max(lo, hi)};
}

class Planner {
 public:
  Planner(const LevelView& level, const Row& row) : level_(level), row_(row) {
    const CannonView& cannon = level.cannon;
    const float gap = row.y - row.size * 0.5f - (cannon.center.y + cannon.halfSize.y);
    arrival_ = std::max(0.0f, gap) / std::max(level.climbSpeed, 0.01f);
    flight_ = std::max(0.0f, gap) / Ball::kBallVelocity;
  }

  // Seconds to spare when the cannon heads for x: negative when it would meet a block.
  float Slack(float x) const { return SlackFrom(level_.cannon.center.x, x); }
  // The same for a cannon that would first be at `from`.
  float SlackFrom(float from, float x) const {
    return arrival_ - Travel(from, x) - Clear(x) - kSafetySeconds;
  }
  // The best slack through this row for a cannon that would be at `from`.
  float BestSlackFrom(float from) const {
    float best = SlackFrom(from, from);
    ForEachPlace([&](float place) { best = std::max(best, SlackFrom(from, place)); });
    return best;
  }

  // Places worth flying through, left to right: each column's centre and each border between
  // two columns (where a cannon wider than a column passes two broken blocks).
  template <class Visit>
  void ForEachPlace(Visit visit) const {
    const float half = level_.cannon.halfSize.x;
    const int columns =
        std::max(1, static_cast<int>(std::lround((level_.right - level_.left) / row_.size)));
    for (int k = 1; k < 2 * columns; ++k) {
      const float x = level_.left + row_.size * 0.5f * static_cast<float>(k);
      if (x - half >= level_.left && x + half <= level_.right) visit(x);
    }
  }

 private:
  float Travel(float from, float x) const {
    const float distance = std::fabs(x - from);
    return distance < kClearance ? 0.0f : distance / level_.sideSpeed + kSettleSeconds;
  }
  // Seconds for the volleys fired from x to break every block the cannon would touch there.
  float Clear(float x) const {
    const float reach = level_.cannon.halfSize.x + row_.size * 0.5f + kClearance;
    if (!level_.streams.empty()) return ClearByStreams(x, reach);
    float hp = 0.0f;
    row_.ForEachBlock([&](const BlockView& block) {
      if (std::fabs(block.center.x - x) < reach) hp += static_cast<float>(block.hp);
    });
    if (hp <= 0.0f) return 0.0f;
    return hp / std::max(level_.damagePerSecond, 0.01f) + flight_;
  }
  // Each touched block is shot only by the streams whose balls fly into it; the slowest decides.
  float ClearByStreams(float x, float reach) const {
    float slowest = 0.0f;
    for (const BlockView& block : row_.all) {
      if (!row_.Holds(block)) continue;
      if (std::fabs(block.center.x - x) >= reach || block.hp <= 0) continue;
      int hitting = 0;
      for (const float offset : level_.streams) {
        if (std::fabs(x + offset - block.center.x) < block.size * 0.5f) ++hitting;
      }
      if (hitting == 0) return kNever;
      const float rate = std::max(level_.damagePerStream * static_cast<float>(hitting), 0.01f);
      slowest = std::max(slowest, static_cast<float>(block.hp) / rate + flight_);
    }
    return slowest;
  }

  const LevelView& level_;
  const Row& row_;
  float arrival_ = 0.0f;
  float flight_ = 0.0f;
};

// The nearest safe place through the row, a safe power-up first; else the least hopeless place.
float WayThrough(const LevelView& level, const Row& row, bool takePowerUps,
                 const Row* nextRow = nullptr) {
  const Planner planner(level, row);
  const float x = level.cannon.center.x;
  const float rowBottom = row.y - row.size * 0.5f;
  if (takePowerUps) {
    for (const eng::Vec2& p : level.powerUps) {
      if (p.y > level.cannon.center.y && p.y < rowBottom && planner.Slack(p.x) > 0.0f) return p.x;
    }
  }
  std::optional<float> nearestSafe;
  float best = x;
  float bestSlack = -std::numeric_limits<float>::max();
  // Looking ahead, of the safe places the one that leaves the most slack for the row after.
  std::optional<Planner> after;
  if (level.lookAhead && level.weighRowAfter && nextRow != nullptr) after.emplace(level, *nextRow);
  float bestAfter = -std::numeric_limits<float>::max();
  // The row's places, then where the cannon is.
  const auto consider = [&](const float place) {
    const float slack = planner.Slack(place);
    if (slack > 0.0f && after) {
      const float future = after->BestSlackFrom(place);
      const bool nearer = !nearestSafe || std::fabs(place - x) < std::fabs(*nearestSafe - x);
      if (future > bestAfter + kLookAheadMargin ||
          (future > bestAfter - kLookAheadMargin && nearer)) {
        nearestSafe = place;
        bestAfter = std::max(bestAfter, future);
      }
    } else if (slack > 0.0f &&
               (!nearestSafe || std::fabs(place - x) < std::fabs(*nearestSafe - x))) {
      nearestSafe = place;
    }
    if (slack > bestSlack) {
      bestSlack = slack;
      best = place;
    }
  };
  planner.ForEachPlace(consider);
  consider(x);
  return nearestSafe.value_or(best);
}

}  // namespace

std::optional<std::pair<float, float>> SlideRoom(const LevelView& level) {
  const std::optional<Row> row = NearestRowAhead(level);
  if (!row || level.cannon.center.y + level.cannon.halfSize.y <= row->y - row->size * 0.5f) {
    return std::nullopt;
  }
  return FreeSpan(level, *row);
}

bool Passable(const LevelView& level, float x) {
  std::optional<Row> row = NearestRowAhead(level);
  if (row && level.cannon.center.y + level.cannon.halfSize.y > row->y - row->size * 0.5f) {
    // Inside a row: the way through the next one, for a bot that makes ready for it there.
    row = level.lookAhead ? LowestRowAbove(level, row->y + row->size * 0.5f) : std::nullopt;
  }
  return !row || Planner(level, *row).Slack(x) > 0.0f;
}

float ChooseTargetX(const LevelView& level, SteerGoal goal) {
  const CannonView& cannon = level.cannon;
  const std::optional<Row> row = NearestRowAhead(level);
  if (!row) return cannon.center.x;

  const float rowBottom = row->y - row->size * 0.5f;
  if (cannon.center.y + cannon.halfSize.y <= rowBottom) {
    const std::optional<Row> next = LowestRowAbove(level, row->y + row->size * 0.5f);
    return WayThrough(level, *row, goal == SteerGoal::Survive, next ? &*next : nullptr);
  }
  if (goal == SteerGoal::Survive) {
    // Inside a row: make ready for the next one, as far as the gap in this one lets it slide.
    if (!level.lookAhead) return cannon.center.x;
    const std::optional<Row> next = LowestRowAbove(level, row->y + row->size * 0.5f);
    if (!next) return cannon.center.x;
    const auto [lo, hi] = FreeSpan(level, *row);
    if (cannon.center.x < lo - kClearance || cannon.center.x > hi + kClearance) {
      return cannon.center.x;
    }
    const std::optional<Row> after = LowestRowAbove(level, next->y + next->size * 0.5f);
    return std::clamp(WayThrough(level, *next, true, after ? &*after : nullptr), lo, hi);
  }
  const BlockView* nearest = nullptr;
  row->ForEachBlock([&](const BlockView& block) {
    if (nearest == nullptr || std::fabs(block.center.x - cannon.center.x) <
                                  std::fabs(nearest->center.x - cannon.center.x)) {
      nearest = &block;
    }
  });
  return nearest == nullptr ? cannon.center.x : nearest->center.x;
}

}  // namespace Tovani
