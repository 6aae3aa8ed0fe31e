#include "engine/ui/rect_transform.h"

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
  const SceneObject* root = canvas != nullptr ? &canvas->Object() : nullptr;
  const UiNode canvasNode = CanvasNode(screenPixels * (1.0f / scale));
  const UiNode node = NodeOf(Object(), root, canvasNode);
  return ToScreen(node.CanvasRect(), scale, screenPixels.y);
}

}  // namespace eng
