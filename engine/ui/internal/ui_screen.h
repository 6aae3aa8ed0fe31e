// The screen the UI lays out for.
#pragma once

#ifndef SKYVOLLEY_ENG_UI_INTERNALS  // defined for eng_ui's own sources only
#error "private to eng_ui: use the public headers of engine/ui"
#endif

#include "engine/core/math.h"
#include "engine/core/play_field.h"

namespace eng {

class Engine;

// Used when the engine has neither a Renderer nor a Platform service (pure logic runs and tests).
inline constexpr Vec2 kFallbackUiScreen{1080.0f, 1920.0f};

// Where the UI lies in the window: the Renderer's play field when one is registered, else the
// platform's, else kFallbackUiScreen at the window's top left.
PlayField UiField(const Engine& engine);
// The size in pixels of what the UI lays out on: UiField's size.
Vec2 UiScreenSize(const Engine& engine);

}  // namespace eng
