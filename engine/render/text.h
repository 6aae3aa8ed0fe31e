// Text: a system font found through fontconfig, rasterised with SDL_ttf.
//
// The UI asks the Renderer for a TextImage once per label text and size, and draws it every
// frame with Renderer::DrawScreenText; the image is white, so the tint gives its colour:
//
//   auto image = renderer.RenderText("PLAY", 48, {0, 0, 0, 255}, 3);   // one texture upload
//   renderer.DrawScreenText(*image, {20, 40}, {255, 200, 0, 255});     // every frame
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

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

// The font file fontconfig picks for a pattern ("DejaVu Sans:bold"); empty (logged) when none.
std::filesystem::path FindFontFile(std::string_view pattern);

}  // namespace eng
