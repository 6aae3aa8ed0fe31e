#include "engine/ui/ui_tree.h"

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/internal/ui_draw_list.h"

namespace eng {

std::vector<UiElement> CollectUi(Scene& scene, Vec2 screenPixels) {
  UiDrawList list;
  return list.Update(scene, screenPixels);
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
