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
    renderer.DrawScreenSprite(image.GetSprite(), e.rect, color, e.localScale);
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

void DrawUi(Renderer& renderer, const UiDrawList& list) {
  const std::vector<UiElement>& elements = list.Elements();
  for (std::size_t i = 0; i < elements.size(); ++i) {
    for (const UiDrawList::Part& part : list.PartsOf(i)) {
      if (part.image != nullptr && part.image->Enabled())
        DrawImage(renderer, *part.image, elements[i]);
      if (part.label != nullptr && part.label->Enabled())
        DrawLabel(renderer, *part.label, elements[i]);
    }
  }
}

}  // namespace eng
