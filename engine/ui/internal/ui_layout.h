// Rect resolution shared by RectTransform::ScreenRect and the UiSystem's tree walk.
//
// Every element has a rect in its own coordinates (its parent's, before its own scale) and a
// mapping from those coordinates to the canvas: its local scale about its pivot, then its
// parents'. Its children are placed against that rect in the same coordinates.
#pragma once

#ifndef SKYVOLLEY_ENG_UI_INTERNALS  // defined for eng_ui's own sources only
#error "private to eng_ui: use the public headers of engine/ui"
#endif

#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace eng {

class RectTransform;
class SceneObject;

// An axis-aligned rect in canvas units, y up.
struct UiRect {
  Vec2 min;
  Vec2 max;
  Vec2 Size() const { return max - min; }
};

// p -> scale * p + offset, per axis.
struct UiMapping {
  Vec2 scale{1.0f, 1.0f};
  Vec2 offset{};
  Vec2 Apply(Vec2 p) const { return {scale.x * p.x + offset.x, scale.y * p.y + offset.y}; }
};

struct UiNode {
  UiRect local;        // the unscaled rect
  UiMapping toCanvas;  // from the element's coordinates to the canvas
  UiRect CanvasRect() const;
};

// The node of a canvas of that size in canvas units.
UiNode CanvasNode(Vec2 canvasSize);
// The node of an object under `parent`: its RectTransform's rect with its local scale applied,
// or the parent's own rect when it has none.
UiNode ChildNode(const UiNode& parent, const SceneObject& object);
// The same with the object's RectTransform (nullptr: none) already at hand.
UiNode ChildNode(const UiNode& parent, const SceneObject& object, const RectTransform* rect);
// The node of `object`, laid out from `root`'s node down through its parents (`root` itself gets
// `rootNode`), whether or not they are active.
UiNode NodeOf(const SceneObject& object, const SceneObject* root, const UiNode& rootNode);
// A canvas rect in screen pixels, for a canvas of `scale` pixels per unit on a screen
// `screenHeight` pixels high.
ScreenRect ToScreen(const UiRect& rect, float scale, float screenHeight);

}  // namespace eng
