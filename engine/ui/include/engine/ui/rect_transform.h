// RectTransform: where a UI element sits, relative to its parent's rect.
//
// Content settings, in canvas units with y up: "anchorMin", "anchorMax" (fractions of the
// parent's rect the element's corners are tied to), "pivot" (the point of the element that
// anchoredPosition places and scaling keeps still), "anchoredPosition" (pivot offset from the
// anchors' reference point), "sizeDelta" (size beyond the distance between the anchors).
//
// The object's local scale scales the rect about its pivot, and the children with it. The rect of
// a canvas object is the whole screen whatever its settings say. An object on a canvas without a
// RectTransform covers its parent's rect.
#pragma once

#include "engine/content/fields_fwd.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace eng {

class RectTransform : public Component {
 public:
  static void Describe(Fields<RectTransform>& f);

  Vec2 AnchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vec2 v) { anchorMin_ = v; }
  Vec2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vec2 v) { anchorMax_ = v; }
  Vec2 Pivot() const { return pivot_; }
  void SetPivot(Vec2 v) { pivot_ = v; }
  Vec2 AnchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vec2 v) { anchoredPosition_ = v; }
  Vec2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vec2 v) { sizeDelta_ = v; }

  // The element's rect in screen pixels (origin top left, y down) on the engine's screen,
  // resolved through the parents up to the canvas. Outside any canvas the screen itself is the
  // parent, one canvas unit a pixel.
  ::eng::ScreenRect ScreenRect() const;
  // The same on a screen of that size.
  ::eng::ScreenRect ScreenRectFor(Vec2 screenPixels) const;

 private:
  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{};
  Vec2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace eng
