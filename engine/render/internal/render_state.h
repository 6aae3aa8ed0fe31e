// What the Renderer keeps between frames: textures, glyphs, the batch, the frame's counters.
#pragma once

#ifndef SKYVOLLEY_ENG_RENDER_INTERNALS  // defined for eng_render's own sources only
#error "private to eng_render: use the public headers of engine/render"
#endif

#include <SDL.h>

#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/internal/atlas_pages.h"
#include "engine/render/internal/font_library.h"
#include "engine/render/internal/glyph_atlas.h"
#include "engine/render/internal/kept_frame.h"
#include "engine/render/internal/quad_batch.h"
#include "engine/render/internal/sprite_textures.h"
#include "engine/render/renderer.h"
#include "engine/render/text.h"

namespace eng {

class SpriteDisplay;
class WorldText;
class ParticleEmitter;

struct Renderer::State {
  explicit State(SDL_Renderer* renderer)
      : atlas(renderer, kAtlasPageSize, SDL_ScaleModeLinear),
        pointAtlas(renderer, kAtlasPageSize, SDL_ScaleModeNearest),
        sprites(renderer, atlas, pointAtlas),
        batch(renderer),
        kept(renderer) {
    batch.SetBeforeFlush([this] { sprites.FinishPending(); });
  }

  // Side of an atlas page in pixels: a phone-sized screen's pictures and glyphs fit on one.
  static constexpr int kAtlasPageSize = 2048;

  // The game font, looked up on first use; nullptr (logged once) when there is none.
  FontLibrary* Fonts();
  render_detail::GlyphAtlas* Glyphs();
  // Adds a plain colour quad to the batch (the atlas's white texel, tinted).
  void Fill(const render_detail::QuadCorners& corners, Color color);

  // One thing to draw in the world, in sorting order.
  struct Item {
    int order = 0;
    std::uint64_t creation = 0;
    const SpriteDisplay* sprite = nullptr;
    const WorldText* text = nullptr;
    const ParticleEmitter* particles = nullptr;
  };

  render_detail::AtlasPages atlas;       // smooth pictures, glyphs and the white texel
  render_detail::AtlasPages pointAtlas;  // pictures sampled nearest-pixel
  render_detail::SpriteTextures sprites;
  render_detail::QuadBatch batch;
  render_detail::KeptFrame kept;
  // fontconfig's first lookup reads its whole configuration and cache: it runs on a worker,
  // started before the renderer when the program asks early (GameFontFile).
  std::shared_future<std::filesystem::path> fontFile;
  std::unique_ptr<FontLibrary> fonts;
  bool fontSearched = false;
  std::unique_ptr<render_detail::GlyphAtlas> glyphs;
  std::vector<Item> items;  // reused frame to frame
  int textUploads = 0;      // text images made since the last EndFrame
  std::uint64_t drawnFrames = 0;
  double fieldPixels = 0.0;    // the play field's, this frame
  double clearsOverField = 0;  // the field's clear, and the border's clear under it (fields)
  // The field's clear, made when the frame's quads are sent unless they hide it all: its colour,
  // and whether it clears the whole output (a field without a border).
  struct FieldClear {
    Color color;
    SDL_Rect area{};      // the field, in the viewport's pixels
    SDL_Rect viewport{};  // the field on the screen
    bool wholeOutput = false;
  };
  std::optional<FieldClear> fieldClear;
  bool inFrame = false;  // between Draw and EndFrame: screen-space quads wait in the batch
};

}  // namespace eng
