#include "engine/platform/window_placement.h"

#include <algorithm>

namespace eng {
namespace {

bool Contains(const ScreenArea& a, int x, int y) {
  return x >= a.x && y >= a.y && x < a.x + a.w && y < a.y + a.h;
}

// The display the window's title bar would be on: its top edge's middle or one of its corners.
const ScreenArea* DisplayUnderTopEdge(const std::vector<ScreenArea>& displays, int x, int y,
                                      int width) {
  for (const int px : {x + width / 2, x + 16, x + width - 16}) {
    for (const ScreenArea& d : displays) {
      if (Contains(d, px, y + 8)) return &d;
    }
  }
  return nullptr;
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
  const ScreenArea primary = displays.empty() ? ScreenArea{0, 0, 540, 960} : displays.front();
  WindowPlacement out;
  out.fullscreen = stored.fullscreen;
  const ScreenArea* on = nullptr;
  if (stored.x && stored.y && stored.width > 0) {
    on = DisplayUnderTopEdge(displays, *stored.x, *stored.y, stored.width);
  }
  const ScreenArea& display = on != nullptr ? *on : primary;
  if (stored.width > 0 && stored.height > 0) {
    out.width = stored.width;
    out.height = stored.height;
  } else {
    const ScreenArea first = FirstWindowSize(primary);
    out.width = first.w;
    out.height = first.h;
  }
  out.width = std::max(kMinimumWindowWidth, std::min(out.width, display.w));
  out.height = std::max(kMinimumWindowHeight, std::min(out.height, display.h));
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
