// What the Renderer keeps between frames: textures, glyphs, the batch, the frame's counters.
#pragma once

#ifndef SKYVOLLEY_ENG_RENDER_INTERNALS  // defined for eng_render's own sources only
#error "private to eng_render: use the public headers of engine/render"
#endif

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/render/internal/font_library.h"
#include "engine/render/internal/glyph_atlas.h"
#include "engine/render/internal/quad_batch.h"
#include "engine/render/internal/sprite_textures.h"
#include "engine/render/renderer.h"
#include "engine/render/text.h"

namespace eng {

class SpriteDisplay;
class WorldText;
class ParticleEmitter;

struct Renderer::State {
  explicit State(SDL_Renderer* renderer) : sprites(renderer), batch(renderer) {}

  // The game font, looked up on first use; nullptr (logged once) when there is none.
  FontLibrary* Fonts();
  render_detail::GlyphAtlas* Glyphs(SDL_Renderer* renderer);

  // One thing to draw in the world, in sorting order.
  struct Item {
    int order;
    std::uint64_t creation;
    const SpriteDisplay* sprite = nullptr;
    const WorldText* text = nullptr;
    const ParticleEmitter* particles = nullptr;
  };

  render_detail::SpriteTextures sprites;
  render_detail::QuadBatch batch;
  std::unique_ptr<FontLibrary> fonts;
  bool fontSearched = false;
  std::unique_ptr<render_detail::GlyphAtlas> glyphs;
  std::vector<Item> items;  // reused frame to frame
  int textUploads = 0;      // text images made since the last EndFrame
};

}  // namespace eng
