#include "engine/render/internal/quad_batch.h"

#include <algorithm>

#include "engine/core/log.h"

namespace eng::render_detail {

void QuadBatch::Add(SDL_Texture* texture, const QuadCorners& corners, const SDL_FRect& uv,
                    Color color) {
  // Every texture blends, so a fully transparent quad changes no pixel (an invisible touch
  // area over the whole field): it is not drawn at all.
  if (texture != nullptr && color.a == 0) return;
  if (texture != texture_ && !vertices_.empty()) Flush();
  texture_ = texture;
  const SDL_Color c{color.r, color.g, color.b, color.a};
  const std::array<SDL_FPoint, 4> tex{SDL_FPoint{uv.x, uv.y}, SDL_FPoint{uv.x + uv.w, uv.y},
                                      SDL_FPoint{uv.x + uv.w, uv.y + uv.h},
                                      SDL_FPoint{uv.x, uv.y + uv.h}};
  const int base = static_cast<int>(vertices_.size());
  for (std::size_t i = 0; i < 4; ++i) vertices_.push_back(SDL_Vertex{corners[i], c, tex[i]});
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
  float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
  for (const SDL_FPoint& p : corners) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  const float w = std::min(maxX, bounds_.x) - std::max(minX, 0.0f);
  const float h = std::min(maxY, bounds_.y) - std::max(minY, 0.0f);
  if (w > 0.0f && h > 0.0f) covered_ += static_cast<double>(w) * h;
}

void QuadBatch::Flush() {
  if (vertices_.empty()) return;
  if (beforeFlush_) beforeFlush_();
  if (SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                         indices_.data(), static_cast<int>(indices_.size())) != 0 &&
      !reportedFailure_) {
    reportedFailure_ = true;  // once: a broken renderer would say the same every frame
    log::Get("render").error("drawing {} quads failed: {}", vertices_.size() / 4, SDL_GetError());
  }
  ++drawCalls_;
  vertices_.clear();
  indices_.clear();
}

QuadCorners RectCorners(const SDL_FRect& r) {
  return {SDL_FPoint{r.x, r.y}, SDL_FPoint{r.x + r.w, r.y}, SDL_FPoint{r.x + r.w, r.y + r.h},
          SDL_FPoint{r.x, r.y + r.h}};
}

}  // namespace eng::render_detail
