// Where the window opens: the first window, and a stored one brought back onto the displays.
#include "engine/platform/window_placement.h"

#include <gtest/gtest.h>

#include <limits>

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

// A stored window and where it should open on the laptop with a monitor to its right.
struct PlacementCase {
  const char* name;
  StoredWindow stored;
  WindowPlacement expected;
};

void ExpectPlacements(const std::vector<PlacementCase>& cases) {
  const std::vector<ScreenArea> displays{kLaptop, kRightMonitor};
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.name);
    const WindowPlacement placed = PlaceWindow(c.stored, displays);
    EXPECT_EQ(placed.width, c.expected.width);
    EXPECT_EQ(placed.height, c.expected.height);
    EXPECT_EQ(placed.x, c.expected.x);
    EXPECT_EQ(placed.y, c.expected.y);
    EXPECT_EQ(placed.fullscreen, c.expected.fullscreen);
  }
}

TEST(WindowPlacement, AStoredWindowIsClampedToItsDisplayAndKeptOnIt) {
  ExpectPlacements({
      {"as it was", {540, 960, 1500, 40, false}, {540, 960, 1500, 40, false}},
      {"larger than its display: shrunk to fit, its shape kept",
       {1080, 1920, 100, 0, true},
       {409, 728, 100, 0, true}},
      {"on a display that went away: centred on the first",
       {540, 960, 4000, 100, false},
       {409, 728, std::nullopt, std::nullopt, false}},
      {"title bar above the screen: centred",
       {400, 700, 200, -300, false},
       {400, 700, std::nullopt, std::nullopt, false}},
      {"smaller than the minimum", {50, 50, 10, 10, false}, {225, 400, 10, 10, false}},
      {"larger than the second display: height-bound, moved in",
       {2500, 1600, 1400, 10, false},
       {1640, 1050, 1400, 0, false}},
      {"wider than the second display: width-bound",
       {3840, 1000, 1400, 10, false},
       {1920, 500, 1366, 10, false}},
  });
}

// Stored values are whatever the file holds: none may overflow (the sanitizer build stops on it),
// and a size no window had opens as the first window does, 9:16.
TEST(WindowPlacement, StoredValuesAtTheEdgesOfTheIntRangeArePlacedSafely) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  ExpectPlacements({
      {"position at the largest int", {540, 960, kMax, kMax, false}, {409, 728, {}, {}, false}},
      {"position at the smallest int", {540, 960, kMin, kMin, false}, {409, 728, {}, {}, false}},
      {"x just short of the largest int",
       {200, 400, kMax - 100, 0, false},
       {225, 400, {}, {}, false}},
      {"width at the largest int", {kMax, 960, 0, 0, false}, {368, 655, 0, 0, false}},
      {"both sides at the largest int", {kMax, kMax, kMax, kMax, false}, {368, 655, {}, {}, false}},
      {"a size of 1e9 by 1e9", {1000000000, 1000000000, 0, 0, false}, {368, 655, 0, 0, false}},
      {"the smallest int as a size", {kMin, kMin, 0, 0, false}, {368, 655, 0, 0, false}},
      {"the largest plausible size, 9:16",
       {kLargestWindowSide * 9 / 16, kLargestWindowSide, 1366, 0, false},
       {590, 1050, 1366, 0, false}},
  });
}

}  // namespace
}  // namespace eng
