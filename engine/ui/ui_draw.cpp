#include "engine/ui/internal/ui_draw.h"

#include "engine/core/scene_object.h"
#include "engine/render/renderer.h"
#include "engine/render/text.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_color.h"

namespace eng {
namespace {

void DrawImage(Renderer& renderer, const Image& image, const UiElement& e) {
  const Color color = FadeColor(image.DrawColor(), e.alpha);
  if (color.a == 0 || e.rect.w <= 0.0f || e.rect.h <= 0.0f) return;
  if (image.GetSprite() != nullptr) {
    renderer.DrawScreenSprite(image.GetSprite(), e.rect, color);
  } else {
    renderer.FillScreenRect(e.rect, color);
  }
}

void DrawLabel(Renderer& renderer, Label& label, const UiElement& e) {
  const Color color = FadeColor(label.GetColor(), e.alpha);
  if (color.a == 0 || label.Text().empty()) return;
  const TextLine& text = label.Rendered(renderer, e.canvasScale);
  const Vec2 size = text.PixelSize() * e.localScale;
  float x = e.rect.x + (e.rect.w - size.x) * 0.5f;
  if (label.Alignment() == TextAlignment::Left) x = e.rect.x;
  if (label.Alignment() == TextAlignment::Right) x = e.rect.x + e.rect.w - size.x;
  const float y = e.rect.y + (e.rect.h - size.y) * 0.5f;
  renderer.DrawScreenText(text, {x, y}, color, e.localScale);
}

}  // namespace

void DrawUi(Renderer& renderer, const std::vector<UiElement>& elements) {
  for (const UiElement& e : elements) {
    for (const auto& component : e.object->Components()) {
      if (!component->Enabled()) continue;
      if (const auto* image = dynamic_cast<const Image*>(component.get())) {
        DrawImage(renderer, *image, e);
      } else if (auto* label = dynamic_cast<Label*>(component.get())) {
        DrawLabel(renderer, *label, e);
      }
    }
  }
}

}  // namespace eng
