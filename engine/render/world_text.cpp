#include "engine/render/world_text.h"

#include "engine/render/internal/draw_order.h"

namespace eng {

WorldText::WorldText() : creationOrder_(render_detail::NextCreationOrder()) {}

}  // namespace eng
