#include "engine/ui/focus_order.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {
namespace {

Vec2 CentreOf(const ScreenRect& r) {
  return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

}  // namespace

void SortInScreenOrder(std::vector<FocusItem>& items) {
  auto centreY = [](const FocusItem& i) { return CentreOf(i.rect).y; };
  std::stable_sort(items.begin(), items.end(),
                   [&](const FocusItem& a, const FocusItem& b) { return centreY(a) < centreY(b); });
  for (auto row = items.begin(); row != items.end();) {
    const float limit = centreY(*row) + row->rect.h * 0.5f;
    const auto end =
        std::find_if(row, items.end(), [&](const FocusItem& i) { return centreY(i) > limit; });
    std::stable_sort(row, end, [](const FocusItem& a, const FocusItem& b) {
      return CentreOf(a.rect).x < CentreOf(b.rect).x;
    });
    row = end;
  }
}

std::size_t MoveFocus(const std::vector<FocusItem>& items, std::size_t from, FocusMove move) {
  const std::size_t n = items.size();
  if (n == 0 || from >= n) return 0;
  const std::size_t next = (from + 1) % n;
  const std::size_t previous = (from + n - 1) % n;
  if (move == FocusMove::Next) return next;
  if (move == FocusMove::Previous) return previous;

  const Vec2 start = CentreOf(items[from].rect);
  const bool horizontal = move == FocusMove::Left || move == FocusMove::Right;
  // A button that lies past half of this one's extent that way; one barely offset lies beside.
  const float past = 0.5f * (horizontal ? items[from].rect.w : items[from].rect.h);
  const float sign = (move == FocusMove::Right || move == FocusMove::Down) ? 1.0f : -1.0f;
  std::size_t best = n;
  float bestScore = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < n; ++i) {
    if (i == from) continue;
    const Vec2 d = CentreOf(items[i].rect) - start;
    const float along = (horizontal ? d.x : d.y) * sign;
    const float across = std::abs(horizontal ? d.y : d.x);
    if (along < std::max(past, 1.0f)) continue;
    const float score = along + 2.0f * across;
    if (score < bestScore) {
      bestScore = score;
      best = i;
    }
  }
  if (best < n) return best;
  return sign > 0.0f ? next : previous;
}

}  // namespace eng
