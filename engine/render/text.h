// Text: a system font found through fontconfig, rasterised with SDL_ttf.
//
// The UI asks the Renderer for a TextImage once per label text and size, and draws it every
// frame with Renderer::DrawScreenText; the image is white, so the tint gives its colour:
//
//   auto image = renderer.RenderText("PLAY", 48, {0, 0, 0, 255}, 3);   // one texture upload
//   renderer.DrawScreenText(*image, {20, 40}, {255, 200, 0, 255});     // every frame
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"

struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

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

// The font file fontconfig picks for a pattern ("DejaVu Sans:bold"); empty (logged) when none.
std::filesystem::path FindFontFile(std::string_view pattern);

// Open fonts of one file, one per (pixel size, outline width); opened on first use, closed with
// the library. SDL_ttf must be initialised while it lives (the Renderer does that).
class FontLibrary {
 public:
  explicit FontLibrary(std::filesystem::path file);
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;
  ~FontLibrary();

  // The font at that em size in pixels, stroked by `outline` pixels; nullptr (logged once) when
  // the file cannot be opened.
  TTF_Font* Get(int pixelSize, int outline = 0);
  const std::filesystem::path& File() const { return file_; }

 private:
  struct Entry;
  std::filesystem::path file_;
  std::unique_ptr<Entry> fonts_;
  bool failed_ = false;
};

}  // namespace eng
