#include "src/ui/resize_bg.h"

#include <optional>

#include "engine/content/fields.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_display.h"
#include "src/game/view_size.h"

void resizeBG::Describe(eng::Fields<resizeBG>& f) {
  f("KeepAspectRatio", &resizeBG::KeepAspectRatio);
  f("ExecuteOnUpdate", &resizeBG::ExecuteOnUpdate);
}

void resizeBG::OnStart() {
  Resize(KeepAspectRatio);
}

void resizeBG::OnPhysicsStep() {
  if (ExecuteOnUpdate) Resize(KeepAspectRatio);
}

void resizeBG::Resize(bool keepAspect) {
  eng::SceneObject& object = Object();
  object.SetLocalScale({1.0f, 1.0f, 1.0f});
  const auto* display = object.GetComponent<eng::SpriteDisplay>();
  const std::optional<eng::Vec2> view = Tovani::MainViewSize(GetScene());
  if (display == nullptr || !view) return;
  const eng::Vec2 bounds = display->Bounds();
  const float w = bounds.x;
  const float h = bounds.y;
  if (w <= 0.0f || h <= 0.0f) return;
  const float worldW = view->x;
  const float worldH = view->y;
  eng::Vec2 scale{worldW / w, worldH / h};
  if (keepAspect) {
    const float sx = worldW / w;
    const float sy = worldH / h;
    // The larger factor covers the view; the other axis keeps the picture's proportions.
    scale = sx > sy ? eng::Vec2{sx, sx * (h / w)} : eng::Vec2{sy * (w / h), sy};
  }
  object.SetLocalScale({scale.x, scale.y, 1.0f});
}
