// Which part of a picture hides what lies under it: the pixels with full alpha.
#pragma once

#ifndef SKYVOLLEY_ENG_RENDER_INTERNALS  // defined for eng_render's own sources only
#error "private to eng_render: use the public headers of engine/render"
#endif

#include <SDL.h>

#include <algorithm>

#include "engine/render/internal/atlas_pages.h"

namespace eng::render_detail {

// How many pixels in from its edges `picture` is fully opaque, as a smooth sampler reads it: 0
// when every pixel has full alpha; a rasterised edge's half-covered pixels, and the pixel
// beside them that sampling blends with them, when they are all that lets anything show
// through; -1 when more does (or for palettes and formats other than 32-bit, which is always
// safe). Any thread.
int OpaqueInset(SDL_Surface& picture);

// The region's opaque inset as a share of a quad's width and height showing it (the inset over
// the shorter side, so it holds however the quad turns); negative when no part is known opaque.
inline float OpaqueMargin(const AtlasRegion& region) {
  if (region.opaqueInset < 0) return -1.0f;
  const int shorter = std::min(region.rect.w, region.rect.h);
  return shorter > 2 * region.opaqueInset
             ? static_cast<float>(region.opaqueInset) / static_cast<float>(shorter)
             : -1.0f;
}

}  // namespace eng::render_detail
