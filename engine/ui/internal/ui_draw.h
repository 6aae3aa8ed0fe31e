// Drawing the collected UI through the Renderer's screen-space calls.
#pragma once

#ifndef SKYVOLLEY_ENG_UI_INTERNALS  // defined for eng_ui's own sources only
#error "private to eng_ui: use the public headers of engine/ui"
#endif

#include "engine/ui/internal/ui_draw_list.h"

namespace eng {

class Renderer;

// Draws the elements in order, and on each its enabled Images (a sprite stretched over the rect,
// or the colour filling it) and Labels in component order.
void DrawUi(Renderer& renderer, const UiDrawList& list);

}  // namespace eng
