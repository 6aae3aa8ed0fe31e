// Where the window opens: its first size, and a stored size and position brought back safely.
//
//   eng::ScreenArea usable{0, 0, 1366, 728};            // a display's usable area
//   eng::FirstWindowSize(usable);                       // 9:16, 90 % of the usable height: 368 x
//   655 eng::PlaceWindow({.width = 1080, .height = 1920}, {usable});  // clamped into 1366 x 728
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
// displays (the first is the primary): its size clamped to the display it is on and kept at
// least the minimum; its position kept only while its top edge still lies on a display.
WindowPlacement PlaceWindow(const StoredWindow& stored, const std::vector<ScreenArea>& displays);

}  // namespace eng
