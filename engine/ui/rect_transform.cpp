#include "engine/ui/rect_transform.h"

#include <vector>

#include "engine/content/fields.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/internal/ui_layout.h"
#include "engine/ui/internal/ui_screen.h"

namespace eng {

void RectTransform::Describe(Fields<RectTransform>& f) {
  f("anchorMin", &RectTransform::anchorMin_);
  f("anchorMax", &RectTransform::anchorMax_);
  f("pivot", &RectTransform::pivot_);
  f("anchoredPosition", &RectTransform::anchoredPosition_);
  f("sizeDelta", &RectTransform::sizeDelta_);
}

::eng::ScreenRect RectTransform::ScreenRect() const {
  return ScreenRectFor(UiScreenSize(GetEngine()));
}

::eng::ScreenRect RectTransform::ScreenRectFor(Vec2 screenPixels) const {
  const Canvas* canvas = Canvas::RootOf(Object());
  const float scale = canvas != nullptr ? canvas->ScaleFactorFor(screenPixels) : 1.0f;
  std::vector<const SceneObject*> chain;  // from this object up to (not including) the root
  const SceneObject* root = canvas != nullptr ? &canvas->Object() : nullptr;
  for (const SceneObject* o = &Object(); o != root && o != nullptr; o = o->Parent()) {
    chain.push_back(o);
  }
  UiNode node = CanvasNode(screenPixels * (1.0f / scale));
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) node = ChildNode(node, **it);
  return ToScreen(node.CanvasRect(), scale, screenPixels.y);
}

}  // namespace eng
