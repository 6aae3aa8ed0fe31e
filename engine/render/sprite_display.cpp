#include "engine/render/sprite_display.h"

#include "engine/content/fields.h"
#include "engine/core/scene_object.h"
#include "engine/render/internal/draw_order.h"
#include "engine/render/internal/drawables.h"

namespace eng {

void SpriteDisplay::Describe(Fields<SpriteDisplay>& f) {
  f("sprite", &SpriteDisplay::sprite_);
  f("color", &SpriteDisplay::color_);
  f("sortingOrder", &SpriteDisplay::sortingOrder_);
  f("pointFilter", &SpriteDisplay::pointFilter_);
}

SpriteDisplay::SpriteDisplay() : creationOrder_(render_detail::NextCreationOrder()) {}

SpriteDisplay::~SpriteDisplay() {
  if (drawSlot_ != render_detail::kNoSlot)
    render_detail::Unregister(Object().GetScene(), drawSlot_);
}

void SpriteDisplay::OnEnabled() {
  render_detail::Drawable d;
  d.sprite = this;
  d.slot = &drawSlot_;
  render_detail::Register(Object().GetScene(), d);
}

void SpriteDisplay::OnDisabled() {
  render_detail::Unregister(Object().GetScene(), drawSlot_);
}

Vec2 SpriteDisplay::Bounds() const {
  return sprite_ != nullptr ? sprite_->WorldSize() : Vec2{};
}

}  // namespace eng
