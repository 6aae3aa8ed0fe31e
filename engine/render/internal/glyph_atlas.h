// GlyphAtlas: glyphs of the game font packed onto the shared atlas pages, and lines of text laid
// out from them, so every text on screen can go out in one draw call with the sprites.
//
// A glyph is rasterised once per (pixel size, outline); a line's layout is kept while it is in
// use, so a steady frame and a text that only reuses seen glyphs upload nothing.
#pragma once

#ifndef SKYVOLLEY_ENG_RENDER_INTERNALS  // defined for eng_render's own sources only
#error "private to eng_render: use the public headers of engine/render"
#endif

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/internal/atlas_pages.h"

namespace eng {
class FontLibrary;
}  // namespace eng

namespace eng::render_detail {

struct TextLayout {
  struct Quad {
    SDL_Texture* page;
    SDL_FRect uv;    // region of the page, 0..1
    SDL_FRect rect;  // pixels from the line's top left corner
    bool outline;    // the stroke layer (drawn under every fill quad)
  };
  std::vector<Quad> quads;  // stroke quads first, then fill quads
  Vec2 size;                // the line's box in pixels
  mutable std::uint64_t lastUsed = 0;
};

// Code points of a UTF-8 string; a malformed byte reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

class GlyphAtlas {
 public:
  GlyphAtlas(AtlasPages& pages, FontLibrary& fonts) : pages_(&pages), fonts_(&fonts) {}
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // The layout of `text` at an em size of `pixelSize` with an `outline` pixel stroke (0: none);
  // nullptr when the font is unavailable. Valid until the next EndFrame.
  const TextLayout* Layout(std::string_view text, int pixelSize, int outline);
  // Changes whenever a layout may have been dropped, and differs between atlases: a layout kept
  // from Layout stays valid while the generation it was taken in lasts.
  std::uint64_t Generation() const { return generation_; }
  // Marks a kept layout as used this frame, as Layout does, so it is not dropped.
  void Use(const TextLayout& layout) const { layout.lastUsed = frame_; }
  // Texture uploads (new pages, new glyphs) since the last TakeUploads.
  int TakeUploads() {
    const int n = uploads_;
    uploads_ = 0;
    return n;
  }
  // Advances the frame clock and drops layouts unused for `idleFrames` frames.
  void EndFrame(std::uint64_t idleFrames = 600);

 private:
  struct Slot {
    SDL_Texture* page = nullptr;  // nullptr: the glyph has no pixels (a space)
    SDL_Rect rect{};
    SDL_FRect uv{};
  };
  using GlyphKey = std::tuple<char32_t, int, int, bool>;  // code point, size, outline, stroke

  const Slot& Glyph(char32_t codePoint, int pixelSize, int outline, bool stroke);
  TextLayout Build(std::string_view text, int pixelSize, int outline);

  AtlasPages* pages_;
  FontLibrary* fonts_;
  std::map<GlyphKey, Slot> glyphs_;
  std::unordered_map<std::string, TextLayout> layouts_;
  std::uint64_t frame_ = 0;
  std::uint64_t generation_ = NewGeneration();
  int uploads_ = 0;

  static std::uint64_t NewGeneration();
};

}  // namespace eng::render_detail
