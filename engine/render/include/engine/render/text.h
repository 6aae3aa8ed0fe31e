// Text: a system font found through fontconfig, rasterised with SDL_ttf.
//
// The UI asks the Renderer for a TextLine once per label text and size, and draws it every frame
// with Renderer::DrawScreenText; its glyphs lie on the renderer's atlas with the sprites, so the
// whole UI goes out in a few draw calls. The fill is white, so the tint gives its colour:
//
//   auto line = renderer.LayoutText("PLAY", 48, {0, 0, 0, 255}, 3);   // new glyphs only
//   renderer.DrawScreenText(*line, {20, 40}, {255, 200, 0, 255});     // every frame
//
// A TextImage is a line rasterised into a texture of its own (tools that draw rarely).
#pragma once

#include <filesystem>
#include <future>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

struct SDL_Texture;

namespace eng {

// The fontconfig pattern every game text uses.
inline constexpr std::string_view kGameFont = "DejaVu Sans:bold";

// A rendered line of text: one texture and its size in pixels. Owned by whoever asked for it;
// the texture goes with the last reference. It belongs to the renderer that made it.
class TextImage {
 public:
  TextImage(SDL_Texture* texture, int width, int height);  // takes the texture
  TextImage(const TextImage&) = delete;
  TextImage& operator=(const TextImage&) = delete;
  ~TextImage();

  int Width() const { return width_; }
  int Height() const { return height_; }
  Vec2 PixelSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  // nullptr for an empty text (nothing to draw).
  SDL_Texture* Texture() const { return texture_; }

 private:
  SDL_Texture* texture_;
  int width_;
  int height_;
};

// A line of text laid out from the renderer's glyph atlas. It belongs to the renderer that made
// it and stays valid as long as that renderer.
class TextLine {
 public:
  struct Quad {
    SDL_Texture* page;
    float u, v, uw, vh;  // region of the page, 0..1
    float x, y, w, h;    // pixels from the line's top left corner
    bool stroke;         // the outline layer, drawn under every fill quad
  };

  TextLine(std::vector<Quad> quads, Vec2 size, Color outline)
      : quads_(std::move(quads)), size_(size), outline_(outline) {}

  // The line's box in pixels, outline included; the font's height for an empty text.
  Vec2 PixelSize() const { return size_; }
  const std::vector<Quad>& Quads() const { return quads_; }
  Color OutlineColor() const { return outline_; }

 private:
  std::vector<Quad> quads_;  // stroke quads first
  Vec2 size_;
  Color outline_;
};

// The font file fontconfig picks for a pattern ("DejaVu Sans:bold"). When fontconfig gives none
// (the library or one of its functions is missing, no configuration, no match) the desktop takes
// DejaVu Sans Bold where Debian's fonts-dejavu-core installs it; empty when that is missing too
// (logged either way). The web build has no fontconfig: it packs DejaVu Sans Bold and returns
// that file.
std::filesystem::path FindFontFile(std::string_view pattern);

// The file of the game's font (kGameFont), looked for once a process on a worker: fontconfig
// reads its whole configuration before its first answer (10-20 ms), so a program asks for it
// as soon as its display is open and the search runs while the renderer starts. Every renderer
// shares the answer.
std::shared_future<std::filesystem::path> GameFontFile();

}  // namespace eng
