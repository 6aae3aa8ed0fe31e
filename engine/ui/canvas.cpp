#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/ui/internal/ui_screen.h"

namespace eng {

float CanvasScale(Vec2 screen, Vec2 reference, float match) {
  if (!(screen.x > 0.0f && screen.y > 0.0f && reference.x > 0.0f && reference.y > 0.0f)) {
    return 1.0f;
  }
  const float t = std::clamp(match, 0.0f, 1.0f);
  const float logWidth = std::log2(screen.x / reference.x);
  const float logHeight = std::log2(screen.y / reference.y);
  return std::exp2(logWidth + (logHeight - logWidth) * t);
}

float Canvas::ScaleFactor() const {
  return ScaleFactorFor(UiScreenSize(GetEngine()));
}

float Canvas::ScaleFactorFor(Vec2 screenPixels) const {
  return CanvasScale(screenPixels, referenceResolution_, match_);
}

Vec2 Canvas::SizeFor(Vec2 screenPixels) const {
  return screenPixels * (1.0f / ScaleFactorFor(screenPixels));
}

Canvas* Canvas::RootOf(const SceneObject& object) {
  Canvas* root = nullptr;
  for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
    if (Canvas* c = o->GetComponent<Canvas>()) root = c;
  }
  return root;
}

}  // namespace eng
