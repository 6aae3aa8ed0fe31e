// KeptFrame: the last frame's field kept in a texture, so that a frame that changes little (the
// menu, where a hint moves and nothing else) draws again only where it differs from the last,
// then copies the field to the screen unblended, pixel for pixel.
//
// Where a frame differs is found by comparing its quads with the last frame's: a quad that is
// not the same (texture, corners, texture coordinates, tint) marks its box and its old one. Any
// upload (a new picture, glyph or text image could show in a place an unchanged quad samples),
// a new field size or colour, or a frame that changes much draws the whole field again; the
// last goes straight to the screen, as it did without the kept frame.
#pragma once

#ifndef SKYVOLLEY_ENG_RENDER_INTERNALS  // defined for eng_render's own sources only
#error "private to eng_render: use the public headers of engine/render"
#endif

#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/internal/quad_batch.h"

namespace eng::render_detail {

class KeptFrame {
 public:
  explicit KeptFrame(SDL_Renderer* renderer) : renderer_(renderer) {}
  KeptFrame(const KeptFrame&) = delete;
  KeptFrame& operator=(const KeptFrame&) = delete;
  ~KeptFrame();

  // Chooses how this frame's `quads` are drawn in a field of `size` pixels cleared to `clear`:
  // the area to draw again into the kept field (made the render target, clipped to it), or
  // nullopt to draw the whole frame on the screen as usual. `uploaded`: textures changed.
  std::optional<SDL_Rect> Begin(const std::vector<BatchQuad>& quads, SDL_Point size, Color clear,
                                bool uploaded);
  // After a Begin that chose the kept field: back to the screen, and the field copied into
  // `viewport` there.
  void Show(const SDL_Rect& viewport);

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* field_ = nullptr;
  SDL_Point size_{};    // the kept field's
  bool valid_ = false;  // the kept field shows the last frame
  // The last frame drawn: its quads, its field's size and colour.
  std::vector<BatchQuad> last_;
  SDL_Point lastSize_{};
  Color lastClear_;
};

}  // namespace eng::render_detail
