#include "engine/render/sprite_display.h"

#include "engine/content/fields.h"
#include "engine/render/internal/draw_order.h"

namespace eng {

void SpriteDisplay::Describe(Fields<SpriteDisplay>& f) {
  f("sprite", &SpriteDisplay::sprite_);
  f("color", &SpriteDisplay::color_);
  f("sortingOrder", &SpriteDisplay::sortingOrder_);
  f("pointFilter", &SpriteDisplay::pointFilter_);
}

SpriteDisplay::SpriteDisplay() : creationOrder_(render_detail::NextCreationOrder()) {}

Vec2 SpriteDisplay::Bounds() const {
  return sprite_ != nullptr ? sprite_->WorldSize() : Vec2{};
}

}  // namespace eng
