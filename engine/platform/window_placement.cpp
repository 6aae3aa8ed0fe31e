#include "engine/platform/window_placement.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/reference_screen.h"

namespace eng {
namespace {

// Stored values come from a file and may be anything: points are reckoned in 64 bits, where no
// sum of two 32-bit values overflows.
bool Contains(const ScreenArea& a, std::int64_t x, std::int64_t y) {
  return x >= a.x && y >= a.y && x < std::int64_t{a.x} + a.w && y < std::int64_t{a.y} + a.h;
}

// The display the window's title bar would be on: its top edge's middle or one of its corners.
const ScreenArea* DisplayUnderTopEdge(const std::vector<ScreenArea>& displays, int x, int y,
                                      int width) {
  const std::int64_t left = x;
  for (const std::int64_t px : {left + width / 2, left + 16, left + width - 16}) {
    for (const ScreenArea& d : displays) {
      if (Contains(d, px, std::int64_t{y} + 8)) return &d;
    }
  }
  return nullptr;
}

// A size no window ever had (none, or beyond what a display can show) stands for no size.
bool Plausible(int width, int height) {
  return width > 0 && height > 0 && width <= kLargestWindowSide && height <= kLargestWindowSide;
}

// width x height shrunk to fit the area, its shape kept, then raised to the minimum.
void FitInside(const ScreenArea& area, int& width, int& height) {
  if (width > area.w || height > area.h) {
    // In whole pixels: the side that overshoots more is set to the area's, the other follows.
    const std::int64_t w = width;
    const std::int64_t h = height;
    if (w * area.h > h * area.w) {
      height = static_cast<int>(h * area.w / w);
      width = area.w;
    } else {
      width = static_cast<int>(w * area.h / h);
      height = area.h;
    }
  }
  width = std::max(width, kMinimumWindowWidth);
  height = std::max(height, kMinimumWindowHeight);
}

}  // namespace

ScreenArea FirstWindowSize(const ScreenArea& usable) {
  int height = usable.h * 9 / 10;
  int width = height * 9 / 16;
  if (width > usable.w) {
    width = usable.w;
    height = width * 16 / 9;
  }
  return {usable.x, usable.y, std::max(width, kMinimumWindowWidth),
          std::max(height, kMinimumWindowHeight)};
}

WindowPlacement PlaceWindow(const StoredWindow& stored, const std::vector<ScreenArea>& displays) {
  const ScreenArea primary =
      displays.empty() ? ScreenArea{0, 0, kReferencePortraitWidth, kReferencePortraitHeight}
                       : displays.front();
  WindowPlacement out;
  out.fullscreen = stored.fullscreen;
  if (Plausible(stored.width, stored.height)) {
    out.width = stored.width;
    out.height = stored.height;
  } else {
    const ScreenArea first = FirstWindowSize(primary);
    out.width = first.w;
    out.height = first.h;
  }
  const ScreenArea* on = nullptr;
  if (stored.x && stored.y) on = DisplayUnderTopEdge(displays, *stored.x, *stored.y, out.width);
  const ScreenArea& display = on != nullptr ? *on : primary;
  FitInside(display, out.width, out.height);
  if (on != nullptr) {
    // Still on a display: where it was, moved in just enough to lie whole on it.
    out.x =
        std::clamp(*stored.x, display.x, std::max(display.x, display.x + display.w - out.width));
    out.y =
        std::clamp(*stored.y, display.y, std::max(display.y, display.y + display.h - out.height));
  }
  return out;
}

}  // namespace eng
