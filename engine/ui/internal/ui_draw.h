// Drawing the collected UI through the Renderer's screen-space calls.
#pragma once

#include <vector>

#include "engine/ui/ui_tree.h"

namespace eng {

class Renderer;

// Draws the elements in order, and on each its enabled Images (a sprite stretched over the rect,
// or the colour filling it) and Labels in component order.
void DrawUi(Renderer& renderer, const std::vector<UiElement>& elements);

}  // namespace eng
