#include "engine/ui/ui_tree.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/ui/alpha_group.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/internal/ui_layout.h"

namespace eng {
namespace {

float GroupAlphaOf(const SceneObject& object) {
  float alpha = 1.0f;
  // A disabled group still counts: disabling an Animator pauses it, it does not undo its fade.
  for (const auto& component : object.Components()) {
    if (const auto* group = dynamic_cast<const AlphaGroup*>(component.get())) {
      alpha *= group->GroupAlpha();
    }
  }
  return alpha;
}

// Root canvases of the active part of the tree, in hierarchy order.
void FindCanvases(SceneObject& object, std::vector<Canvas*>& out) {
  if (!object.ActiveInHierarchy()) return;
  if (Canvas* canvas = object.GetComponent<Canvas>()) {
    if (canvas->Enabled()) out.push_back(canvas);
    return;  // canvases below it belong to its tree
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) FindCanvases(object.Child(i), out);
}

struct Walk {
  std::vector<UiElement>* out;
  const Canvas* canvas;
  float scale;
  float screenHeight;

  void Visit(SceneObject& object, const UiNode& node, float localScale, float alpha) {
    alpha *= GroupAlphaOf(object);
    out->push_back({&object, canvas, ToScreen(node.CanvasRect(), scale, screenHeight), scale,
                    localScale, alpha});
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
      SceneObject& child = object.Child(i);
      if (!child.ActiveInHierarchy()) continue;
      const UiNode childNode = ChildNode(node, child);
      Visit(child, childNode, std::abs(childNode.toCanvas.scale.y), alpha);
    }
  }
};

}  // namespace

std::vector<UiElement> CollectUi(Scene& scene, Vec2 screenPixels) {
  std::vector<Canvas*> canvases;
  for (SceneObject* root : scene.Roots()) FindCanvases(*root, canvases);
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->SortingOrder() < b->SortingOrder();
  });
  std::vector<UiElement> out;
  for (Canvas* canvas : canvases) {
    const float scale = canvas->ScaleFactorFor(screenPixels);
    Walk walk{&out, canvas, scale, screenPixels.y};
    walk.Visit(canvas->Object(), CanvasNode(canvas->SizeFor(screenPixels)), 1.0f, 1.0f);
  }
  return out;
}

SceneObject* HitTest(const std::vector<UiElement>& elements, Vec2 point) {
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    const ScreenRect& r = it->rect;
    if (point.x < r.x || point.x >= r.x + r.w || point.y < r.y || point.y >= r.y + r.h) continue;
    for (Image* image : it->object->GetComponents<Image>()) {
      if (image->RaycastTarget() && image->IsActiveAndEnabled()) return it->object;
    }
  }
  return nullptr;
}

}  // namespace eng
