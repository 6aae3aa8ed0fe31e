#include "engine/ui/internal/ui_layout.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace eng {
namespace {

Vec2 Lerp(Vec2 a, Vec2 b, Vec2 t) {
  return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

}  // namespace

UiRect UiNode::CanvasRect() const {
  const Vec2 a = toCanvas.Apply(local.min);
  const Vec2 b = toCanvas.Apply(local.max);
  // A negative scale mirrors the rect; it still covers the same area.
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

UiNode CanvasNode(Vec2 canvasSize) {
  return {{{0.0f, 0.0f}, canvasSize}, UiMapping{}};
}

UiNode ChildNode(const UiNode& parent, const SceneObject& object) {
  return ChildNode(parent, object, object.GetComponent<RectTransform>());
}

UiNode ChildNode(const UiNode& parent, const SceneObject& object, const RectTransform* rt) {
  // The parent's rect, in the coordinates its children are placed in.
  const UiRect& area = parent.local;
  const UiMapping& outer = parent.toCanvas;
  const Vec3 s = object.LocalScale();
  UiNode node;
  Vec2 pivotPoint;
  if (rt == nullptr) {
    node.local = area;
    pivotPoint = Lerp(area.min, area.max, {0.5f, 0.5f});
  } else {
    const Vec2 anchorLow = Lerp(area.min, area.max, rt->AnchorMin());
    const Vec2 anchorHigh = Lerp(area.min, area.max, rt->AnchorMax());
    const Vec2 rectSize = (anchorHigh - anchorLow) + rt->SizeDelta();
    pivotPoint = Lerp(anchorLow, anchorHigh, rt->Pivot()) + rt->AnchoredPosition();
    const Vec2 pivot = rt->Pivot();
    node.local.min = {pivotPoint.x - pivot.x * rectSize.x, pivotPoint.y - pivot.y * rectSize.y};
    node.local.max = node.local.min + rectSize;
  }
  // Scale about the pivot, then whatever the parents apply.
  const UiMapping own{{s.x, s.y}, {pivotPoint.x * (1.0f - s.x), pivotPoint.y * (1.0f - s.y)}};
  node.toCanvas.scale = {outer.scale.x * own.scale.x, outer.scale.y * own.scale.y};
  node.toCanvas.offset = outer.Apply(own.offset);
  return node;
}

UiNode NodeOf(const SceneObject& object, const SceneObject* root, const UiNode& rootNode) {
  if (&object == root) return rootNode;
  const SceneObject* parent = object.Parent();
  const UiNode above =
      parent == nullptr || parent == root ? rootNode : NodeOf(*parent, root, rootNode);
  return ChildNode(above, object);
}

ScreenRect ToScreen(const UiRect& rect, float scale, float screenHeight) {
  return {rect.min.x * scale, screenHeight - rect.max.y * scale, (rect.max.x - rect.min.x) * scale,
          (rect.max.y - rect.min.y) * scale};
}

}  // namespace eng
