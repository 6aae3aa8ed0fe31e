// QuadBatch: collects textured quads and hands each run on one texture to the GPU in one call.
#pragma once

#ifndef SKYVOLLEY_ENG_RENDER_INTERNALS  // defined for eng_render's own sources only
#error "private to eng_render: use the public headers of engine/render"
#endif

#include <SDL.h>

#include <array>
#include <functional>
#include <vector>

#include "engine/core/math.h"

namespace eng::render_detail {

// Corners of a quad in output pixels, in the order top left, top right, bottom right, bottom
// left of the texture region they show.
using QuadCorners = std::array<SDL_FPoint, 4>;

class QuadBatch {
 public:
  explicit QuadBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

  // Adds a quad showing the texture region `uv` (0..1), tinted. A null texture fills it with the
  // colour. A quad on another texture than the pending ones flushes them first. A textured quad
  // tinted fully transparent is dropped: it would change no pixel.
  void Add(SDL_Texture* texture, const QuadCorners& corners, const SDL_FRect& uv, Color color);
  // Sends the pending quads, if any, after running the hook set here (which finishes the
  // pictures they show).
  void Flush();
  void SetBeforeFlush(std::function<void()> hook) { beforeFlush_ = std::move(hook); }
  // The area quads are clipped to (the viewport), for counting what they cover.
  void SetBounds(Vec2 size) { bounds_ = size; }
  // Pixels the quads added since the last TakeCoveredPixels cover, each counted once per quad
  // that covers it (by the quad's bounding box within the bounds): the frame's overdraw.
  double TakeCoveredPixels() {
    const double covered = covered_;
    covered_ = 0.0;
    return covered;
  }
  // Geometry calls made since the last TakeDrawCalls.
  int TakeDrawCalls() {
    const int calls = drawCalls_;
    drawCalls_ = 0;
    return calls;
  }

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  int drawCalls_ = 0;
  Vec2 bounds_;
  double covered_ = 0.0;
  bool reportedFailure_ = false;
  std::function<void()> beforeFlush_;
};

// The corners of an axis-aligned rectangle.
QuadCorners RectCorners(const SDL_FRect& rect);

}  // namespace eng::render_detail
