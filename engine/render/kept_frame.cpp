#include "engine/render/internal/kept_frame.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"

namespace eng::render_detail {
namespace {

// A frame redrawing more than this share of the field goes straight to the screen: drawing it
// into the kept field and copying that would cost more.
constexpr double kMostRedrawn = 0.5;

bool Same(const BatchQuad& a, const BatchQuad& b) {
  return a.texture == b.texture && std::memcmp(a.vertices.data(), b.vertices.data(),
                                               sizeof(SDL_Vertex) * a.vertices.size()) == 0;
}

// The pixels `box` touches, widened by one for smooth sampling and edge rules, in `area`.
void Grow(SDL_Rect& area, const SDL_FRect& box) {
  const SDL_Rect touched{static_cast<int>(std::floor(box.x)) - 1,
                         static_cast<int>(std::floor(box.y)) - 1,
                         static_cast<int>(std::ceil(box.x + box.w) - std::floor(box.x)) + 2,
                         static_cast<int>(std::ceil(box.y + box.h) - std::floor(box.y)) + 2};
  if (area.w <= 0 || area.h <= 0) {
    area = touched;
  } else {
    SDL_UnionRect(&area, &touched, &area);
  }
}

// Where `now` differs from `before`: what lies between their common first and last quads.
SDL_Rect Differences(const std::vector<BatchQuad>& before, const std::vector<BatchQuad>& now) {
  std::size_t head = 0;
  while (head < before.size() && head < now.size() && Same(before[head], now[head])) ++head;
  std::size_t tail = 0;
  while (tail < before.size() - head && tail < now.size() - head &&
         Same(before[before.size() - 1 - tail], now[now.size() - 1 - tail])) {
    ++tail;
  }
  SDL_Rect area{0, 0, 0, 0};
  for (std::size_t i = head; i + tail < before.size(); ++i) Grow(area, before[i].box);
  for (std::size_t i = head; i + tail < now.size(); ++i) Grow(area, now[i].box);
  return area;
}

}  // namespace

KeptFrame::~KeptFrame() {
  if (field_ != nullptr) SDL_DestroyTexture(field_);
}

std::optional<SDL_Rect> KeptFrame::Begin(const std::vector<BatchQuad>& quads, SDL_Point size,
                                         Color clear, bool uploaded) {
  const SDL_Rect whole{0, 0, size.x, size.y};
  const bool sameField = size.x == lastSize_.x && size.y == lastSize_.y &&
                         clear.r == lastClear_.r && clear.g == lastClear_.g &&
                         clear.b == lastClear_.b && clear.a == lastClear_.a && !uploaded;
  SDL_Rect redraw = sameField ? Differences(last_, quads) : whole;
  last_.assign(quads.begin(), quads.end());
  lastSize_ = size;
  lastClear_ = clear;
  if (!SDL_IntersectRect(&redraw, &whole, &redraw)) redraw = {0, 0, 0, 0};
  const double share = static_cast<double>(redraw.w) * redraw.h /
                       std::max(1.0, static_cast<double>(size.x) * size.y);
  // The kept field is cleared with one opaque fill: a see-through clear colour blends with what
  // lies under the field, which only the screen has.
  if (share > kMostRedrawn || clear.a != 255 || size.x <= 0 || size.y <= 0) {
    valid_ = false;
    return std::nullopt;
  }
  if (field_ == nullptr || size.x != size_.x || size.y != size_.y) {
    if (field_ != nullptr) SDL_DestroyTexture(field_);
    field_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                               size.x, size.y);
    if (field_ == nullptr) {
      log::Get("render").warn("drawing every frame whole: no kept field: {}", SDL_GetError());
      valid_ = false;
      return std::nullopt;
    }
    SDL_SetTextureBlendMode(field_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(field_, SDL_ScaleModeNearest);
    size_ = size;
    valid_ = false;
  }
  if (!valid_) redraw = whole;  // the first frame kept draws it all
  if (SDL_SetRenderTarget(renderer_, field_) != 0) {
    valid_ = false;
    return std::nullopt;
  }
  SDL_RenderSetClipRect(renderer_, &redraw);
  valid_ = true;
  return redraw;
}

void KeptFrame::Show(const SDL_Rect& viewport) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetViewport(renderer_, &viewport);
  const SDL_Rect all{0, 0, viewport.w, viewport.h};
  SDL_RenderCopy(renderer_, field_, nullptr, &all);
}

}  // namespace eng::render_detail
