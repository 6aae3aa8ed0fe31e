#include "engine/render/world_text.h"

#include "engine/content/fields.h"
#include "engine/core/scene_object.h"
#include "engine/render/internal/draw_order.h"
#include "engine/render/internal/drawables.h"

namespace eng {

void WorldText::Describe(Fields<WorldText>& f) {
  f("text", &WorldText::text_);
  f("height", &WorldText::height_);
  f("maxWidth", &WorldText::maxWidth_);
  f("color", &WorldText::color_);
  f("outlineColor", &WorldText::outlineColor_);
  f("outlineWidth", &WorldText::outlineWidth_);
  f("sortingOrder", &WorldText::sortingOrder_);
}

WorldText::WorldText() : creationOrder_(render_detail::NextCreationOrder()) {}

WorldText::~WorldText() {
  if (drawSlot_ != render_detail::kNoSlot)
    render_detail::Unregister(Object().GetScene(), drawSlot_);
}

void WorldText::OnEnabled() {
  render_detail::Drawable d;
  d.text = this;
  d.slot = &drawSlot_;
  render_detail::Register(Object().GetScene(), d);
}

void WorldText::OnDisabled() {
  render_detail::Unregister(Object().GetScene(), drawSlot_);
}

}  // namespace eng
