#include "engine/render/internal/picture_opacity.h"

#include <cstddef>
#include <cstdint>

namespace eng::render_detail {
namespace {

// Edge pixels a rasteriser leaves partly covered: the picture's size rounded up to whole pixels.
constexpr int kMostEdgePixels = 2;

}  // namespace

int OpaqueInset(SDL_Surface& picture) {
  const SDL_PixelFormat& format = *picture.format;
  if (SDL_HasColorKey(&picture)) return -1;
  if (format.Amask == 0) return format.palette == nullptr && format.BytesPerPixel >= 2 ? 0 : -1;
  if (format.BytesPerPixel != 4 || SDL_LockSurface(&picture) != 0) return -1;
  // Each pixel short of full alpha is left out by the edge nearest to it.
  int inset = 0;
  const auto* rows = static_cast<const std::uint8_t*>(picture.pixels);
  for (int y = 0; y < picture.h && inset >= 0; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) *
                                                                        picture.pitch);
    const int fromTopOrBottom = std::min(y, picture.h - 1 - y) + 1;
    for (int x = 0; x < picture.w; ++x) {
      if ((row[x] & format.Amask) == format.Amask) continue;
      const int fromEdge = std::min({x + 1, picture.w - x, fromTopOrBottom});
      if (fromEdge > kMostEdgePixels) {
        inset = -1;
        break;
      }
      inset = std::max(inset, fromEdge);
    }
  }
  SDL_UnlockSurface(&picture);
  // Smooth sampling within a pixel of the see-through edge blends with it.
  return inset > 0 ? inset + 1 : inset;
}

}  // namespace eng::render_detail
