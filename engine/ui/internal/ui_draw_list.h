// UiDrawList: the UI tree as the UiSystem draws and hit-tests it, walked and sorted only when
// the scene's tree changes (an element or component enabled, disabled, added, destroyed or
// moved to another parent, or a canvas's sorting order changed). Every frame only the rects,
// scales and fades are computed again, down the kept list, with no lookup of components.
#pragma once

#ifndef SKYVOLLEY_ENG_UI_INTERNALS  // defined for eng_ui's own sources only
#error "private to eng_ui: use the public headers of engine/ui"
#endif

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/internal/ui_layout.h"
#include "engine/ui/ui_tree.h"

namespace eng {

class AlphaGroup;
class Canvas;
class Image;
class Label;
class RectTransform;
class Scene;

class UiDrawList {
 public:
  // What an element draws, in component order: an Image or a Label.
  struct Part {
    Image* image = nullptr;
    Label* label = nullptr;
  };

  // Brings the list up to date for the scene on a screen of that size and returns the elements
  // in drawing order (see CollectUi).
  const std::vector<UiElement>& Update(Scene& scene, Vec2 screenPixels);
  const std::vector<UiElement>& Elements() const { return elements_; }
  // The element's Images and Labels; its index is the element's index in Elements().
  const std::vector<Part>& PartsOf(std::size_t element) const { return nodes_[element].parts; }
  // The object of the topmost element with an enabled raycast-target Image containing the
  // point, as laid out by the last Update; nullptr when there is none.
  SceneObject* HitTest(Vec2 point) const;

 private:
  struct Node {
    int parent = -1;  // index of the parent's node; -1 for a root canvas
    const Canvas* canvas = nullptr;
    const RectTransform* rect = nullptr;
    std::vector<const AlphaGroup*> groups;
    std::vector<Part> parts;
  };

  void Rebuild(Scene& scene);
  void Collect(SceneObject& object, const Canvas* canvas, int parent);
  // An empty node, with the room of one from the last rebuild where there is one.
  Node TakeNode();
  bool CanvasOrderChanged() const;

  const Scene* scene_ = nullptr;
  std::uint64_t version_ = 0;
  std::vector<const Canvas*> canvases_;  // in drawing order
  std::vector<int> canvasOrders_;        // their sorting orders when the list was built
  std::vector<Node> nodes_;
  // The last rebuild's nodes, emptied: a tree that changes (a clone comes or goes) is collected
  // again without allocating.
  std::vector<Node> spareNodes_;
  std::vector<SceneObject*> roots_;
  std::vector<UiElement> elements_;
  std::vector<UiNode> layout_;  // this frame's layout node of each element
};

}  // namespace eng
