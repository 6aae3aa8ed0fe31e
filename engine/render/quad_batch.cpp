#include "engine/render/internal/quad_batch.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace eng::render_detail {
namespace {

// Covers kept while looking for hidden quads: the largest few hide nearly all there is to hide,
// and a frame's walk stays linear.
constexpr std::size_t kMostCovers = 8;

SDL_FRect BoundingBox(const QuadCorners& corners) {
  float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
  for (const SDL_FPoint& p : corners) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

// Whether the corners are a rectangle with sides along the axes (turned by a quarter at most).
bool AxisAligned(const QuadCorners& c) {
  return (c[0].y == c[1].y && c[1].x == c[2].x && c[2].y == c[3].y && c[3].x == c[0].x) ||
         (c[0].x == c[1].x && c[1].y == c[2].y && c[2].x == c[3].x && c[3].y == c[0].y);
}

// Along one axis: whether every pixel that [lo, hi] (clipped to [0, bound]) touches lies
// strictly inside [coverLo, coverHi], by whole pixels, wherever in the pixel a rasteriser
// samples. A cover reaching a bound reaches past it, as nothing beyond is drawn.
bool Within(float lo, float hi, float coverLo, float coverHi, float bound) {
  const float from = std::floor(std::max(lo, 0.0f));
  const float to = std::ceil(std::min(hi, bound));
  return (coverLo <= 0.0f || coverLo < from) && (coverHi >= bound || to < coverHi);
}

// Whether every pixel `box` touches within the bounds is painted by `cover`.
bool Inside(const SDL_FRect& box, const SDL_FRect& cover, Vec2 bounds) {
  return cover.w > 0.0f && cover.h > 0.0f &&
         Within(box.x, box.x + box.w, cover.x, cover.x + cover.w, bounds.x) &&
         Within(box.y, box.y + box.h, cover.y, cover.y + cover.h, bounds.y);
}

}  // namespace

void QuadBatch::Add(SDL_Texture* texture, const QuadCorners& corners, const SDL_FRect& uv,
                    Color color, float opaqueMargin) {
  // Every texture blends, so a fully transparent quad changes no pixel (an invisible touch
  // area over the whole field): it is not drawn at all.
  if (texture != nullptr && color.a == 0) return;
  const SDL_Color c{color.r, color.g, color.b, color.a};
  const std::array<SDL_FPoint, 4> tex{SDL_FPoint{uv.x, uv.y}, SDL_FPoint{uv.x + uv.w, uv.y},
                                      SDL_FPoint{uv.x + uv.w, uv.y + uv.h},
                                      SDL_FPoint{uv.x, uv.y + uv.h}};
  BatchQuad quad{texture, {}, BoundingBox(corners), {}};
  for (std::size_t i = 0; i < 4; ++i) quad.vertices[i] = SDL_Vertex{corners[i], c, tex[i]};
  // A null texture fills with the colour alone, so its alpha decides.
  const float margin = texture == nullptr ? 0.0f : opaqueMargin;
  if (margin >= 0.0f && color.a == 255 && AxisAligned(corners)) {
    const SDL_FRect& b = quad.box;
    quad.cover = {b.x + b.w * margin, b.y + b.h * margin, b.w * (1.0f - 2.0f * margin),
                  b.h * (1.0f - 2.0f * margin)};
  }
  quads_.push_back(quad);
}

bool QuadBatch::Hides(const SDL_FRect& area) const {
  return std::any_of(quads_.begin(), quads_.end(),
                     [&](const BatchQuad& q) { return Inside(area, q.cover, bounds_); });
}

void QuadBatch::FindHidden() {
  hidden_.assign(quads_.size(), false);
  covers_.clear();
  const auto area = [](const SDL_FRect& r) { return r.w * r.h; };
  for (std::size_t i = quads_.size(); i-- > 0;) {
    const SDL_FRect& box = quads_[i].box;
    hidden_[i] = std::any_of(covers_.begin(), covers_.end(),
                             [&](const SDL_FRect& cover) { return Inside(box, cover, bounds_); });
    const SDL_FRect& cover = quads_[i].cover;
    if (hidden_[i] || !(cover.w > 0.0f && cover.h > 0.0f)) continue;
    if (covers_.size() < kMostCovers) {
      covers_.push_back(cover);
      continue;
    }
    const auto smallest =
        std::min_element(covers_.begin(), covers_.end(),
                         [&](const SDL_FRect& a, const SDL_FRect& b) { return area(a) < area(b); });
    if (area(*smallest) < area(cover)) *smallest = cover;
  }
}

void QuadBatch::Flush(const SDL_Rect* clip, bool mirrored) {
  if (quads_.empty()) return;
  if (beforeFlush_) beforeFlush_();
  FindHidden();
  SDL_FRect counted{0.0f, 0.0f, bounds_.x, bounds_.y};
  if (clip != nullptr) {
    counted = {static_cast<float>(clip->x), static_cast<float>(clip->y),
               static_cast<float>(clip->w), static_cast<float>(clip->h)};
    // What lies wholly outside the clip changes none of its pixels.
    for (std::size_t i = 0; i < quads_.size(); ++i) {
      const SDL_FRect& b = quads_[i].box;
      if (b.x >= counted.x + counted.w || b.x + b.w <= counted.x || b.y >= counted.y + counted.h ||
          b.y + b.h <= counted.y) {
        hidden_[i] = true;
      }
    }
  }
  // Runs of consecutive shown quads on one texture; hidden ones between them join the runs.
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::size_t begin = kNone;
  for (std::size_t i = 0; i < quads_.size(); ++i) {
    if (hidden_[i]) continue;
    const SDL_FRect& box = quads_[i].box;
    const float w = std::min(box.x + box.w, counted.x + counted.w) - std::max(box.x, counted.x);
    const float h = std::min(box.y + box.h, counted.y + counted.h) - std::max(box.y, counted.y);
    if (w > 0.0f && h > 0.0f) covered_ += static_cast<double>(w) * h;
    if (begin == kNone) {
      begin = i;
    } else if (quads_[i].texture != quads_[begin].texture) {
      Send(begin, i, mirrored);
      begin = i;
    }
  }
  if (begin != kNone) Send(begin, quads_.size(), mirrored);
  quads_.clear();
}

void QuadBatch::Send(std::size_t begin, std::size_t end, bool mirrored) {
  vertices_.clear();
  indices_.clear();
  for (std::size_t i = begin; i < end; ++i) {
    if (hidden_[i]) continue;
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), quads_[i].vertices.begin(), quads_[i].vertices.end());
    if (mirrored) {
      for (auto v = vertices_.end() - 4; v != vertices_.end(); ++v) {
        v->position.y = bounds_.y - v->position.y;
      }
    }
    for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
  }
  if (vertices_.empty()) return;
  if (SDL_RenderGeometry(renderer_, quads_[begin].texture, vertices_.data(),
                         static_cast<int>(vertices_.size()), indices_.data(),
                         static_cast<int>(indices_.size())) != 0 &&
      !reportedFailure_) {
    reportedFailure_ = true;  // once: a broken renderer would say the same every frame
    log::Get("render").error("drawing {} quads failed: {}", vertices_.size() / 4, SDL_GetError());
  }
  ++drawCalls_;
}

QuadCorners RectCorners(const SDL_FRect& r) {
  return {SDL_FPoint{r.x, r.y}, SDL_FPoint{r.x + r.w, r.y}, SDL_FPoint{r.x + r.w, r.y + r.h},
          SDL_FPoint{r.x, r.y + r.h}};
}

}  // namespace eng::render_detail
