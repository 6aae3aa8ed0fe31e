#include "engine/render/internal/kept_frame.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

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

// The pixels `box` touches, widened by one for smooth sampling and edge rules, added to `area`.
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

bool SameColor(Color a, Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

SDL_Rect ChangedArea(const std::vector<BatchQuad>& before, const std::vector<BatchQuad>& now) {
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

KeptFrame::KeptFrame(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info{};
  if (renderer_ == nullptr || SDL_GetRendererInfo(renderer_, &info) != 0) return;
  const std::string_view name = info.name != nullptr ? info.name : "";
  usable_ =
      (name == "opengl" || name == "opengles2") && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
  // A lost device or lost targets take the kept field's pixels with them.
  if (usable_) SDL_AddEventWatch(&KeptFrame::OnEvent, this);
}

KeptFrame::~KeptFrame() {
  if (usable_) SDL_DelEventWatch(&KeptFrame::OnEvent, this);
  if (field_ != nullptr) SDL_DestroyTexture(field_);
}

int KeptFrame::OnEvent(void* self, SDL_Event* event) {
  if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET) {
    static_cast<KeptFrame*>(self)->lost_ = true;
  }
  return 0;
}

std::optional<KeptFrame::Redraw> KeptFrame::Begin(const std::vector<BatchQuad>& quads,
                                                  SDL_Point size, Color clear, bool uploaded) {
  if (!usable_) return std::nullopt;
  const SDL_Rect whole{0, 0, size.x, size.y};
  const bool lost = lost_.exchange(false);
  const bool sameField = size.x == lastSize_.x && size.y == lastSize_.y &&
                         SameColor(clear, lastClear_) && !uploaded && !lost;
  SDL_Rect area = sameField ? ChangedArea(last_, quads) : whole;
  last_.assign(quads.begin(), quads.end());
  lastSize_ = size;
  lastClear_ = clear;
  if (!SDL_IntersectRect(&area, &whole, &area)) area = {0, 0, 0, 0};
  const double share =
      static_cast<double>(area.w) * area.h / std::max(1.0, static_cast<double>(size.x) * size.y);
  quiet_ = sameField && share <= kMostRedrawn ? std::min(quiet_ + 1, kQuietFrames) : 0;
  // The kept field is cleared with one opaque fill: a see-through clear colour blends with what
  // lies under the field, which only the screen has.
  if (quiet_ < kQuietFrames || clear.a != 255 || size.x <= 0 || size.y <= 0) {
    valid_ = false;
    // The two frames before the field is kept make its texture, then the driver's pipelines
    // for drawing into it, so that the first frame kept does not pay for all of it at once.
    if (clear.a == 255 && size.x > 0 && size.y > 0) {
      if (quiet_ == kQuietFrames - 2) {
        MakeField(size);
      } else if (quiet_ == kQuietFrames - 1 && MakeField(size)) {
        Rehearse(quads);
      }
    }
    return std::nullopt;
  }
  if (!MakeField(size)) return std::nullopt;
  if (!valid_) area = whole;  // the first frame kept draws it all
  if (SDL_SetRenderTarget(renderer_, field_) != 0) {
    valid_ = false;
    return std::nullopt;
  }
  Redraw redraw{area, {area.x, size.y - area.y - area.h, area.w, area.h}};
  SDL_RenderSetClipRect(renderer_, &redraw.clip);
  valid_ = true;
  return redraw;
}

bool KeptFrame::MakeField(SDL_Point size) {
  if (field_ != nullptr && size.x == size_.x && size.y == size_.y) return true;
  if (field_ != nullptr) SDL_DestroyTexture(field_);
  valid_ = false;
  field_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.x,
                             size.y);
  if (field_ == nullptr) {
    log::Get("render").warn("drawing every frame whole: no kept field: {}", SDL_GetError());
    usable_ = false;
    return false;
  }
  SDL_SetTextureBlendMode(field_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(field_, SDL_ScaleModeNearest);
  size_ = size;
  return true;
}

void KeptFrame::Rehearse(const std::vector<BatchQuad>& quads) {
  // A driver builds a pipeline for each way of drawing the first time it draws that way: into a
  // texture, the field's unblended clear, and a quad from each texture this frame samples. The
  // field is drawn whole before it is shown, so what lands in it now is never seen.
  if (SDL_SetRenderTarget(renderer_, field_) != 0) return;
  const SDL_Rect pixel{0, 0, 1, 1};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderFillRect(renderer_, &pixel);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  std::vector<SDL_Texture*> drawn;
  for (const BatchQuad& quad : quads) {
    if (std::find(drawn.begin(), drawn.end(), quad.texture) != drawn.end()) continue;
    drawn.push_back(quad.texture);
    SDL_RenderGeometry(renderer_, quad.texture, quad.vertices.data(), 4, kIndices, 6);
  }
  // Back to the screen, whose viewport and clip SDL restores.
  SDL_SetRenderTarget(renderer_, nullptr);
}

void KeptFrame::Show(const SDL_Rect& viewport) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetViewport(renderer_, &viewport);
  const SDL_Rect all{0, 0, viewport.w, viewport.h};
  SDL_RenderCopyEx(renderer_, field_, nullptr, &all, 0.0, nullptr, SDL_FLIP_VERTICAL);
}

}  // namespace eng::render_detail
