// KeptFrame: the last frame's field kept in a texture, so that a frame that changes little (the
// menu, where a hint moves and nothing else) draws again only where it differs from the last,
// then copies the field to the screen unblended, pixel for pixel.
//
// Where a frame differs is found by comparing its quads with the last frame's (ChangedArea). Any
// upload (a new picture, glyph or text image could show where an unchanged quad samples), a new
// field size or colour, a lost texture, or a frame that changes much draws the whole field
// again, straight to the screen, as it would be without the kept frame. The field is kept only
// once frames have changed little for a while (kQuietFrames): a scene landing or a run in
// play would pay for the texture and the copy and gain nothing.
//
// A kept frame must look as the frame drawn straight to the screen. SDL's OpenGL renderers draw
// into a texture with the projection turned upside down, so a quad's edge through a row of pixel
// centres (y = n + 0.5) falls to the other side of it there (a whole row of another colour). The
// field is therefore drawn into the texture upside down (QuadBatch::Flush's `mirrored`), which
// gives the rasteriser the window coordinates it gets on the screen, and copied back turned
// over: every edge falls as on the screen, and plain fills match to the level. What remains is
// the rounding of the other projection: a smoothly sampled picture's texture coordinates move by
// far less than a millionth of a pixel, which tips a filter weight to the next step at a few
// pixels (the menu: under 120 of its 518,400 pixels, by 1 or 2 levels of 255).
// Renderers not known to turn targets so (software, Direct3D, Metal) draw every frame whole.
#pragma once

#ifndef SKYVOLLEY_ENG_RENDER_INTERNALS  // defined for eng_render's own sources only
#error "private to eng_render: use the public headers of engine/render"
#endif

#include <SDL.h>

#include <atomic>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/internal/quad_batch.h"

namespace eng::render_detail {

// The pixels where a frame of quads `now` can differ from the frame `before` drawn under the
// same conditions: every pixel the bounding boxes of the quads between their common first and
// last runs touch, old and new, widened by one for smooth sampling and edge rules. Empty (w 0)
// when they are the same.
SDL_Rect ChangedArea(const std::vector<BatchQuad>& before, const std::vector<BatchQuad>& now);

class KeptFrame {
 public:
  // Frames in a row that change little before the field is kept: half a second at 60 Hz.
  static constexpr int kQuietFrames = 30;

  explicit KeptFrame(SDL_Renderer* renderer);
  KeptFrame(const KeptFrame&) = delete;
  KeptFrame& operator=(const KeptFrame&) = delete;
  ~KeptFrame();

  // Where this frame's `quads` are to be drawn, in a field of `size` pixels cleared to `clear`.
  struct Redraw {
    SDL_Rect area;  // the field's pixels to draw again, in the field's own coordinates
    SDL_Rect clip;  // the same pixels in the kept texture, which holds the field upside down
  };
  // The part to draw again into the kept field, which it makes the render target clipped to
  // that part; nullopt to draw the whole frame on the screen as usual. `uploaded`: textures
  // changed since the last frame.
  std::optional<Redraw> Begin(const std::vector<BatchQuad>& quads, SDL_Point size, Color clear,
                              bool uploaded);
  // After a Begin that chose the kept field: back to the screen, and the field copied into
  // `viewport` there.
  void Show(const SDL_Rect& viewport);

 private:
  static int OnEvent(void* self, SDL_Event* event);
  // The kept field's texture, made for `size` if it is not that already; false when it cannot be.
  bool MakeField(SDL_Point size);
  // Draws a little of the frame into the kept field, so that the driver is ready to draw there.
  void Rehearse(const std::vector<BatchQuad>& quads);

  SDL_Renderer* renderer_;
  bool usable_ = false;  // the renderer draws into textures as this class expects
  SDL_Texture* field_ = nullptr;
  SDL_Point size_{};    // the kept field's
  bool valid_ = false;  // the kept field shows the last frame
  int quiet_ = 0;       // frames in a row that changed little
  // Set from SDL's event watch, possibly on another thread: the textures' pixels were lost.
  std::atomic<bool> lost_ = false;
  // The last frame drawn: its quads, its field's size and colour.
  std::vector<BatchQuad> last_;
  SDL_Point lastSize_{};
  Color lastClear_;
};

}  // namespace eng::render_detail
