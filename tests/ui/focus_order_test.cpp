// Where keys move the focus: screen order for Tab, the nearest button that way for an arrow.
#include "engine/ui/focus_order.h"

#include <gtest/gtest.h>

#include <set>

namespace eng {
namespace {

// A row of three tabs above a 3 x 3 grid whose rows sit a few pixels off line (a pop-in, art
// sizes), and a wide button under it: the store's shape.
std::vector<FocusItem> StoreLike() {
  std::vector<FocusItem> items;
  auto add = [&](float x, float y, float w, float h) { items.push_back({nullptr, {x, y, w, h}}); };
  add(700, 100, 200, 80);  // added out of order on purpose
  add(100, 100, 200, 80);
  add(400, 100, 200, 80);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      add(100.0f + 300.0f * col, 300.0f + 250.0f * row + (col == 1 ? 12.0f : 0.0f), 200, 200);
    }
  }
  add(250, 1100, 500, 120);
  return items;
}

TEST(FocusOrder, ScreenOrderIsRowsFromTheTopLeftToRightWithinARow) {
  std::vector<FocusItem> items = StoreLike();
  SortInScreenOrder(items);
  const float expectedX[] = {100, 400, 700, 100, 400, 700, 100, 400, 700, 100, 400, 700, 250};
  const float expectedY[] = {100, 100, 100, 300, 312, 300, 550, 562, 550, 800, 812, 800, 1100};
  ASSERT_EQ(items.size(), 13u);
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(items[i].rect.x, expectedX[i]);
    EXPECT_EQ(items[i].rect.y, expectedY[i]);
  }
}

TEST(FocusOrder, ArrowsGoToTheNearestThatWayAndOnInScreenOrderAtAnEdge) {
  std::vector<FocusItem> items = StoreLike();
  SortInScreenOrder(items);
  // Indices in screen order: 0-2 tabs, 3-11 the grid row by row, 12 the wide button.
  struct Case {
    std::size_t from;
    FocusMove move;
    std::size_t to;
  };
  const Case cases[] = {
      {0, FocusMove::Right, 1},  {1, FocusMove::Down, 4},      {4, FocusMove::Down, 7},
      {7, FocusMove::Left, 6},   {7, FocusMove::Up, 4},        {3, FocusMove::Up, 0},
      {10, FocusMove::Down, 12}, {9, FocusMove::Down, 12},     {12, FocusMove::Up, 10},
      {2, FocusMove::Right, 3},  // the end of a row goes on to the next one
      {3, FocusMove::Left, 2},   // and back
      {12, FocusMove::Down, 0},  // the last wraps to the first
      {0, FocusMove::Up, 12},    // and the first to the last
      {5, FocusMove::Next, 6},   {0, FocusMove::Previous, 12}, {12, FocusMove::Next, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " move " << static_cast<int>(c.move));
    EXPECT_EQ(MoveFocus(items, c.from, c.move), c.to);
  }
}

TEST(FocusOrder, EveryItemIsReachedByArrowsAloneFromAnyStart) {
  std::vector<FocusItem> items = StoreLike();
  SortInScreenOrder(items);
  for (std::size_t start = 0; start < items.size(); ++start) {
    std::set<std::size_t> seen{start};
    std::vector<std::size_t> todo{start};
    while (!todo.empty()) {
      const std::size_t at = todo.back();
      todo.pop_back();
      for (FocusMove m : {FocusMove::Left, FocusMove::Right, FocusMove::Up, FocusMove::Down}) {
        if (seen.insert(MoveFocus(items, at, m)).second) todo.push_back(MoveFocus(items, at, m));
      }
    }
    EXPECT_EQ(seen.size(), items.size()) << "from " << start;
  }
  EXPECT_EQ(MoveFocus({}, 0, FocusMove::Down), 0u) << "nothing to move to";
}

}  // namespace
}  // namespace eng
