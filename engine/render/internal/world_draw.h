// Drawing the world's items through a camera, into the renderer's batch.
#pragma once

#ifndef SKYVOLLEY_ENG_RENDER_INTERNALS  // defined for eng_render's own sources only
#error "private to eng_render: use the public headers of engine/render"
#endif

#include <SDL.h>

#include "engine/core/math.h"
#include "engine/render/internal/render_state.h"

namespace eng::render_detail {

// The mapping from world units to output pixels of one frame.
struct View {
  Vec2 screen;       // output pixels
  float ppu = 0.0f;  // pixels per world unit
  Vec2 eye;          // the camera's world position

  SDL_FPoint Map(Vec2 world) const {
    return {screen.x * 0.5f + (world.x - eye.x) * ppu, screen.y * 0.5f - (world.y - eye.y) * ppu};
  }
};

// The font size (em pixels) text wanted at `pixels` is rasterised at: exact for small sizes,
// else on steps of about 6 %, so a pulsing label reuses a few sizes.
int TextSizeBucket(float pixels);

// Length on screen of the longer side of the sprite's file when drawn with these pixel extents,
// which is what its rasterisation size is chosen by.
float DrawnLongerSide(const Sprite& sprite, Vec2 drawnPixels);

void DrawSprite(Renderer::State& state, const View& view, const SpriteDisplay& sprite);
void DrawWorldText(Renderer::State& state, const View& view, const WorldText& text);
void DrawParticles(Renderer::State& state, const View& view, const ParticleEmitter& emitter);

}  // namespace eng::render_detail
