// QuadBatch: collects textured quads and hands each run on one texture to the GPU in one call.
//
// A frame's quads wait until Flush, so that what later opaque quads hide entirely is known: a
// quad all of whose pixels an opaque axis-aligned quad drawn after it paints over is not sent at
// all (the sky under a full-screen backdrop, a picture under a panel). The test is exact and
// conservative: the upper quad must be opaque (its picture's opaque part, and its tint),
// axis-aligned, and hold every pixel the lower quad's bounding box touches strictly inside it,
// so whatever the rasteriser's rule for edges, no pixel the player sees changes.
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

// A quad as the batch keeps it until it is sent.
struct BatchQuad {
  SDL_Texture* texture;
  std::array<SDL_Vertex, 4> vertices;
  SDL_FRect box;    // bounding box, output pixels
  SDL_FRect cover;  // the part it paints opaque; empty unless it is opaque and axis-aligned
};

class QuadBatch {
 public:
  explicit QuadBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

  // Adds a quad showing the texture region `uv` (0..1), tinted. `opaqueMargin` is the share of
  // the quad's width and height along each edge outside which the region is fully opaque (0:
  // all of it; negative: no part known opaque). A null texture fills it with the colour. A
  // textured quad tinted fully transparent is dropped: it would change no pixel.
  void Add(SDL_Texture* texture, const QuadCorners& corners, const SDL_FRect& uv, Color color,
           float opaqueMargin = -1.0f);
  // Whether the opaque quads added since the last Flush paint every pixel of `area` (output
  // pixels, within the bounds): a clear under them would not show.
  bool Hides(const SDL_FRect& area) const;
  // The quads added since the last Flush, in drawing order.
  const std::vector<BatchQuad>& Pending() const { return quads_; }
  // Sends the pending quads that are not hidden, each run on one texture in one call, after
  // running the hook set here (which finishes the pictures they show). With a `clip` (output
  // pixels), only what could touch it is sent, and only that part is counted. `mirrored` sends
  // them upside down within the bounds (a target that SDL draws upside down, see KeptFrame).
  void Flush(const SDL_Rect* clip = nullptr, bool mirrored = false);
  void SetBeforeFlush(std::function<void()> hook) { beforeFlush_ = std::move(hook); }
  // The area quads are clipped to (the viewport), for counting and hiding what they cover.
  void SetBounds(Vec2 size) { bounds_ = size; }
  // Pixels the quads sent since the last TakeCoveredPixels cover, each counted once per quad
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
  // Marks the quads that covers added after them hide.
  void FindHidden();
  void Send(std::size_t begin, std::size_t end, bool mirrored);

  SDL_Renderer* renderer_;
  std::vector<BatchQuad> quads_;
  std::vector<bool> hidden_;
  std::vector<SDL_FRect> covers_;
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
