// Where the window opens: the first window, and a stored one brought back onto the displays.
#include "engine/platform/window_placement.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

const ScreenArea kLaptop{0, 0, 1366, 728};  // 1366 x 768 less a 40 px panel
const ScreenArea kRightMonitor{1366, 0, 1920, 1050};

TEST(WindowPlacement, TheFirstWindowIsNineBySixteenAndFitsTheUsableHeight) {
  struct Case {
    ScreenArea usable;
    int width, height;
  };
  const Case cases[] = {
      {kLaptop, 368, 655},               // 90 % of 728
      {{0, 0, 1920, 1050}, 531, 945},    // 90 % of 1050
      {{0, 0, 3840, 2120}, 1073, 1908},  // a 4K display
      {{0, 0, 300, 2000}, 300, 533},     // narrower than 9:16 allows: width-bound
      {{0, 0, 200, 300}, 225, 400},      // never below the minimum
  };
  for (const Case& c : cases) {
    const ScreenArea first = FirstWindowSize(c.usable);
    EXPECT_EQ(first.w, c.width) << c.usable.w << "x" << c.usable.h;
    EXPECT_EQ(first.h, c.height) << c.usable.w << "x" << c.usable.h;
    const WindowPlacement placed = PlaceWindow({}, {c.usable});
    EXPECT_EQ(placed.width, first.w);
    EXPECT_FALSE(placed.x) << "a first window is centred";
  }
}

TEST(WindowPlacement, AStoredWindowIsClampedToItsDisplayAndKeptOnIt) {
  struct Case {
    const char* name;
    StoredWindow stored;
    WindowPlacement expected;
  };
  const std::vector<ScreenArea> displays{kLaptop, kRightMonitor};
  const Case cases[] = {
      {"as it was", {540, 960, 1500, 40, false}, {540, 960, 1500, 40, false}},
      {"larger than its display: clamped, moved in",
       {1080, 1920, 100, 0, true},
       {1080, 728, 100, 0, true}},
      {"on a display that went away: centred on the first",
       {540, 960, 4000, 100, false},
       {540, 728, std::nullopt, std::nullopt, false}},
      {"title bar above the screen: centred",
       {400, 700, 200, -300, false},
       {400, 700, std::nullopt, std::nullopt, false}},
      {"smaller than the minimum", {50, 50, 10, 10, false}, {225, 400, 10, 10, false}},
      {"larger than the second display",
       {2500, 1600, 1400, 10, false},
       {1920, 1050, 1366, 0, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WindowPlacement p = PlaceWindow(c.stored, displays);
    EXPECT_EQ(p.width, c.expected.width);
    EXPECT_EQ(p.height, c.expected.height);
    EXPECT_EQ(p.x, c.expected.x);
    EXPECT_EQ(p.y, c.expected.y);
    EXPECT_EQ(p.fullscreen, c.expected.fullscreen);
  }
}

}  // namespace
}  // namespace eng
