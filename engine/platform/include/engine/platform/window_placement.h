// Where the window opens: its first size, and a stored size and position brought back safely.
//
//   eng::ScreenArea usable{0, 0, 1366, 728};  // a display's usable area
//   eng::FirstWindowSize(usable);             // 9:16, 90 % of the usable height: 368 x 655
//   eng::PlaceWindow({.width = 1080, .height = 1920}, {usable});  // shrunk to fit: 409 x 728
#pragma once

#include <optional>
#include <vector>

namespace eng {

// A rectangle in the window system's screen coordinates.
struct ScreenArea {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

// The smallest window the game can still be played in.
inline constexpr int kMinimumWindowWidth = 225;
inline constexpr int kMinimumWindowHeight = 400;
// The largest side a window is given (as --window allows); a stored side beyond it is damage.
inline constexpr int kLargestWindowSide = 16384;

// What the preference store kept of the last window (size 0 when nothing was kept).
struct StoredWindow {
  int width = 0;
  int height = 0;
  std::optional<int> x;  // the window's top left, when kept
  std::optional<int> y;
  bool fullscreen = false;
};

// Where to open: a position of nullopt means centred on the first display.
struct WindowPlacement {
  int width = 0;
  int height = 0;
  std::optional<int> x;
  std::optional<int> y;
  bool fullscreen = false;
};

// A 9:16 window 90 % as high as the usable area (never narrower than the area allows).
ScreenArea FirstWindowSize(const ScreenArea& usable);

// The stored window when there is one, else the first window, on the usable areas of the
// displays (the first is the primary): a size larger than the display it is on shrunk to fit,
// its shape kept, and kept at least the minimum; its position kept only while its top edge still
// lies on a display. A stored size with a side of 0 or less or beyond kLargestWindowSide counts
// as none (the first window's 9:16 size is used).
WindowPlacement PlaceWindow(const StoredWindow& stored, const std::vector<ScreenArea>& displays);

}  // namespace eng
