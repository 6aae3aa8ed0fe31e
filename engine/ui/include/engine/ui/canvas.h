// Canvas: the root of a UI tree, laid out over the whole screen.
//
// Content settings: "referenceResolution" (the screen size the UI was designed for, canvas units),
// "match" (0 scales with the screen's width, 1 with its height, values between average the two
// in log space), "sortingOrder" (higher canvases draw and take pointers on top).
//
// One canvas unit is ScaleFactor() screen pixels; the canvas covers the screen, so its size in
// canvas units is the screen size divided by that factor. A canvas under another canvas is laid
// out as an ordinary element of the outer one.
#pragma once

#include "engine/content/fields.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class Canvas : public Component {
 public:
  static void Describe(Fields<Canvas>& f) {
    f("referenceResolution", &Canvas::referenceResolution_);
    f("match", &Canvas::match_);
    f("sortingOrder", &Canvas::sortingOrder_);
  }

  // Screen pixels per canvas unit on the engine's screen (see UiScreenSize).
  float ScaleFactor() const;
  // Screen pixels per canvas unit on a screen of that size.
  float ScaleFactorFor(Vec2 screenPixels) const;
  // The canvas size in canvas units on a screen of that size.
  Vec2 SizeFor(Vec2 screenPixels) const;

  Vec2 ReferenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vec2 size) { referenceResolution_ = size; }
  float Match() const { return match_; }
  void SetMatch(float match) { match_ = match; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // The outermost canvas on the object or above it (the one its layout starts from); nullptr
  // when the object is on no canvas.
  static Canvas* RootOf(const SceneObject& object);

 private:
  Vec2 referenceResolution_{1080.0f, 1920.0f};
  float match_ = 0.5f;
  int sortingOrder_ = 0;
};

// The scale factor of a canvas designed for `reference` on a screen of `screen` pixels: the
// width and height ratios averaged in log space, weighted by `match` (clamped to 0..1). 1 when
// either size is empty.
float CanvasScale(Vec2 screen, Vec2 reference, float match);

}  // namespace eng
