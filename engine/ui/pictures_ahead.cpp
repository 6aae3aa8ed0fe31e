#include "engine/ui/pictures_ahead.h"

#include <cmath>

#include "engine/content/fields.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/internal/ui_layout.h"
#include "engine/ui/internal/ui_screen.h"

namespace eng {
namespace {

struct CanvasView {
  float scale;  // screen pixels per canvas unit
  float screenHeight;
};

// Asks for the hidden pictures of `object` and everything under it, `node` being its layout node.
void AskUnder(Renderer& renderer, const SceneObject& object, const UiNode& node,
              const CanvasView& view) {
  const bool inactive = !object.ActiveInHierarchy();
  for (const auto& component : object.Components()) {
    const auto* image = dynamic_cast<const Image*>(component.get());
    if (image == nullptr || !image->Enabled() || image->GetSprite() == nullptr) continue;
    // What shows now is drawn now: asking for it as well would only start, in the frame that
    // shows it, what that frame does anyway.
    if (!inactive && image->DrawColor().a != 0) continue;
    // As the draw list lays it out: the rect with every scale applied, and the scales' product.
    renderer.RasteriseScreenSpriteAhead(image->GetSprite(),
                                        ToScreen(node.CanvasRect(), view.scale, view.screenHeight),
                                        std::abs(node.toCanvas.scale.y));
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    const SceneObject& child = object.Child(i);
    AskUnder(renderer, child, ChildNode(node, child), view);
  }
}

}  // namespace

void PicturesAhead::Describe(Fields<PicturesAhead>& f) {
  f("objects", &PicturesAhead::objects_);
  f("after", &PicturesAhead::after_);
}

void PicturesAhead::OnFrame() {
  if (elapsed_ < after_) {
    elapsed_ += GetTime().deltaTime;
    return;
  }
  Renderer* renderer = GetEngine().FindService<Renderer>();
  if (renderer == nullptr) return;
  const Vec2 screen = UiScreenSize(GetEngine());
  for (const Ref<SceneObject>& entry : objects_) {
    const SceneObject* object = entry.Get();
    const Canvas* canvas = object != nullptr ? Canvas::RootOf(*object) : nullptr;
    if (canvas == nullptr) continue;
    const CanvasView view{canvas->ScaleFactorFor(screen), screen.y};
    const UiNode canvasNode = CanvasNode(canvas->SizeFor(screen));
    AskUnder(*renderer, *object, NodeOf(*object, &canvas->Object(), canvasNode), view);
  }
}

}  // namespace eng
