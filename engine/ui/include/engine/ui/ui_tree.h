// The UI as the UiSystem sees it in one frame: every visible element in drawing order.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace eng {

class Canvas;
class Scene;
class SceneObject;

struct UiElement {
  SceneObject* object = nullptr;
  const Canvas* canvas = nullptr;  // the root canvas it lies on
  ScreenRect rect;                 // screen pixels
  float canvasScale = 1.0f;        // screen pixels per canvas unit
  float localScale = 1.0f;         // the product of the vertical local scales below the canvas
  float alpha = 1.0f;              // the product of the AlphaGroups from the canvas down to it
};

// Every object active in the hierarchy on an enabled root canvas, in drawing order: canvases by
// sortingOrder (ties in hierarchy order), each depth first, parents before children and earlier
// siblings before later ones. Later elements lie on top.
std::vector<UiElement> CollectUi(Scene& scene, Vec2 screenPixels);

// The object of the topmost element with an enabled raycast-target Image containing the point,
// or nullptr.
SceneObject* HitTest(const std::vector<UiElement>& elements, Vec2 point);

}  // namespace eng
