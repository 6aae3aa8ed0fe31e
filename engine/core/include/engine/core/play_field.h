// PlayField: where a picture of a fixed shape lies in a window of any shape.
//
// A game designed for one aspect (a portrait 9:16, say) is laid out in a field of exactly that
// shape, as large as fits the window in whole pixels and centred; the rest of the window is a
// border nothing is drawn on or hit in. Because the field's shape never changes, the view's width
// in world units is the same in every window:
//
//   PlayField f = PlayField::Fit({1920, 1080}, {9, 16});   // origin (658, 4), size 603 x 1072
//   f.Contains({10, 500});                                  // false: the border hits nothing
//   f.ToField({658, 4});                                    // (0, 0)
//
// An aspect of (0, 0) takes the whole window.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace eng {

struct PlayField {
  Vec2 origin;  // top left corner in window pixels
  Vec2 size;    // width and height in pixels (empty when the window is too small)

  // The largest field of `aspect` (whole numbers, width by height) inside a window of `window`
  // pixels, in whole steps of the aspect so its shape is exact, centred on whole pixels. A window
  // smaller than one step gets an empty field; an aspect of (0, 0) gives the whole window.
  static PlayField Fit(Vec2 window, Vec2 aspect) {
    if (!(aspect.x > 0.0f && aspect.y > 0.0f)) return {{}, window};
    const float steps = std::floor(std::min(window.x / aspect.x, window.y / aspect.y));
    if (!(steps >= 1.0f)) return {{}, {}};
    const Vec2 size{steps * aspect.x, steps * aspect.y};
    return {{std::floor((window.x - size.x) * 0.5f), std::floor((window.y - size.y) * 0.5f)}, size};
  }

  bool Empty() const { return !(size.x > 0.0f && size.y > 0.0f); }
  // True for a window point on the field (its right and bottom edges excluded).
  bool Contains(Vec2 window) const {
    return window.x >= origin.x && window.y >= origin.y && window.x < origin.x + size.x &&
           window.y < origin.y + size.y;
  }
  Vec2 ToField(Vec2 window) const { return window - origin; }
  Vec2 ToWindow(Vec2 field) const { return field + origin; }
};

}  // namespace eng
