#include "engine/ui/internal/ui_draw_list.h"

#include <cmath>
#include <utility>

#include "engine/core/scene.h"
#include "engine/ui/alpha_group.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/internal/ui_layout.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

namespace eng {
namespace {

// Root canvases of the active part of the tree, in hierarchy order.
void FindCanvases(SceneObject& object, std::vector<const Canvas*>& out) {
  if (!object.ActiveInHierarchy()) return;
  if (const Canvas* canvas = object.GetComponent<Canvas>()) {
    if (canvas->Enabled()) out.push_back(canvas);
    return;  // canvases below it belong to its tree
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) FindCanvases(object.Child(i), out);
}

}  // namespace

const std::vector<UiElement>& UiDrawList::Update(Scene& scene, Vec2 screenPixels) {
  if (scene_ != &scene || version_ != scene.HierarchyVersion() || CanvasOrderChanged()) {
    Rebuild(scene);
  }
  layout_.resize(nodes_.size());
  float scale = 1.0f;
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    const Node& node = nodes_[i];
    UiElement& e = elements_[i];
    if (node.parent < 0) {
      scale = node.canvas->ScaleFactorFor(screenPixels);
      layout_[i] = CanvasNode(node.canvas->SizeFor(screenPixels));
      e.localScale = 1.0f;
      e.alpha = 1.0f;
    } else {
      const auto parent = static_cast<std::size_t>(node.parent);
      layout_[i] = ChildNode(layout_[parent], *e.object, node.rect);
      e.localScale = std::abs(layout_[i].toCanvas.scale.y);
      e.alpha = elements_[parent].alpha;
    }
    for (const AlphaGroup* group : node.groups) e.alpha *= group->GroupAlpha();
    e.canvasScale = scale;
    e.rect = ToScreen(layout_[i].CanvasRect(), scale, screenPixels.y);
  }
  return elements_;
}

SceneObject* UiDrawList::HitTest(Vec2 point) const {
  for (std::size_t i = elements_.size(); i-- > 0;) {
    const ScreenRect& r = elements_[i].rect;
    if (point.x < r.x || point.x >= r.x + r.w || point.y < r.y || point.y >= r.y + r.h) continue;
    for (const Part& part : nodes_[i].parts) {
      if (part.image != nullptr && part.image->RaycastTarget() &&
          part.image->IsActiveAndEnabled()) {
        return elements_[i].object;
      }
    }
  }
  return nullptr;
}

bool UiDrawList::CanvasOrderChanged() const {
  for (std::size_t i = 0; i < canvases_.size(); ++i) {
    if (canvases_[i]->SortingOrder() != canvasOrders_[i]) return true;
  }
  return false;
}

void UiDrawList::Rebuild(Scene& scene) {
  scene_ = &scene;
  version_ = scene.HierarchyVersion();
  canvases_.clear();
  scene.Roots(roots_);
  for (SceneObject* root : roots_) FindCanvases(*root, canvases_);
  // Stable by sorting order, in place: the canvases are few, and std::stable_sort would take a
  // buffer from the heap at every rebuild.
  for (std::size_t i = 1; i < canvases_.size(); ++i) {
    for (std::size_t j = i;
         j > 0 && canvases_[j]->SortingOrder() < canvases_[j - 1]->SortingOrder(); --j) {
      std::swap(canvases_[j], canvases_[j - 1]);
    }
  }
  canvasOrders_.clear();
  for (const Canvas* canvas : canvases_) canvasOrders_.push_back(canvas->SortingOrder());
  // Last first, so that each place of the list takes back its own node (and its room).
  for (auto node = nodes_.rbegin(); node != nodes_.rend(); ++node) {
    spareNodes_.push_back(std::move(*node));
  }
  nodes_.clear();
  elements_.clear();
  for (const Canvas* canvas : canvases_) Collect(canvas->Object(), canvas, -1);
}

UiDrawList::Node UiDrawList::TakeNode() {
  if (spareNodes_.empty()) return {};
  Node node = std::move(spareNodes_.back());
  spareNodes_.pop_back();
  node.rect = nullptr;
  node.groups.clear();
  node.parts.clear();
  return node;
}

void UiDrawList::Collect(SceneObject& object, const Canvas* canvas, int parent) {
  Node node = TakeNode();
  node.parent = parent;
  node.canvas = canvas;
  for (const auto& component : object.Components()) {
    Component* c = component.get();
    // A disabled group still counts: disabling an Animator pauses it, it does not undo its fade.
    if (const auto* group = dynamic_cast<const AlphaGroup*>(c)) node.groups.push_back(group);
    if (node.rect == nullptr) node.rect = dynamic_cast<const RectTransform*>(c);
    if (auto* image = dynamic_cast<Image*>(c)) node.parts.push_back({image, nullptr});
    if (auto* label = dynamic_cast<Label*>(c)) node.parts.push_back({nullptr, label});
  }
  const int index = static_cast<int>(nodes_.size());
  nodes_.push_back(std::move(node));
  elements_.push_back({&object, canvas, {}, 1.0f, 1.0f, 1.0f});
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    SceneObject& child = object.Child(i);
    if (child.ActiveInHierarchy()) Collect(child, canvas, index);
  }
}

}  // namespace eng
