#include "engine/render/world_text.h"

#include "engine/content/fields.h"
#include "engine/render/internal/draw_order.h"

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

}  // namespace eng
