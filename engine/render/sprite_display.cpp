#include "engine/render/sprite_display.h"

#include "engine/render/internal/draw_order.h"

namespace eng {

SpriteDisplay::SpriteDisplay() : creationOrder_(render_detail::NextCreationOrder()) {}

Vec2 SpriteDisplay::Bounds() const {
  return sprite_ != nullptr ? sprite_->WorldSize() : Vec2{};
}

}  // namespace eng
