#include "engine/render/internal/atlas_pages.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/core/log.h"

namespace eng::render_detail {
namespace {

// The picture with a one-pixel border, as ARGB rows of (w + 2) pixels, into `out`: one buffer
// kept for every picture, so a scene's worth of pictures does not map and fault fresh memory
// for each. Every pixel is written once (no clearing pass first).
void Bordered(const SDL_Surface& argb, AtlasBorder border, std::vector<std::uint32_t>& out) {
  const int w = argb.w;
  const int h = argb.h;
  const std::size_t stride = static_cast<std::size_t>(w) + 2;
  out.resize(stride * (static_cast<std::size_t>(h) + 2));
  auto row = [&](int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb.pixels) +
                                                  static_cast<std::ptrdiff_t>(y) * argb.pitch);
  };
  const bool repeat = border == AtlasBorder::RepeatEdge;
  for (int y = 0; y < h; ++y) {
    std::uint32_t* to = out.data() + static_cast<std::size_t>(y + 1) * stride;
    std::memcpy(to + 1, row(y), static_cast<std::size_t>(w) * 4);
    to[0] = repeat ? to[1] : 0u;
    to[w + 1] = repeat ? to[w] : 0u;
  }
  std::uint32_t* top = out.data();
  std::uint32_t* bottom = out.data() + static_cast<std::size_t>(h + 1) * stride;
  if (repeat) {
    std::memcpy(top, top + stride, stride * 4);
    std::memcpy(bottom, bottom - stride, stride * 4);
  } else {
    std::fill(top, top + stride, 0u);
    std::fill(bottom, bottom + stride, 0u);
  }
}

}  // namespace

AtlasPages::AtlasPages(SDL_Renderer* renderer, int pageSize, SDL_ScaleMode scaleMode)
    : renderer_(renderer), scaleMode_(scaleMode) {
  SDL_RendererInfo info{};
  int most = pageSize;
  if (SDL_GetRendererInfo(renderer, &info) == 0 && info.max_texture_width > 0 &&
      info.max_texture_height > 0) {
    most = std::min({most, info.max_texture_width, info.max_texture_height});
  }
  pageSize_ = std::max(256, most);
}

AtlasPages::~AtlasPages() {
  for (Page& page : pages_) SDL_DestroyTexture(page.texture);
}

std::optional<AtlasRegion> AtlasPages::Add(SDL_Surface* picture, AtlasBorder border) {
  if (picture == nullptr) return std::nullopt;
  std::optional<AtlasRegion> region = Reserve(picture->w, picture->h);
  if (region && !Write(*region, picture, border)) {
    Release(*region);
    return std::nullopt;
  }
  return region;
}

std::optional<AtlasRegion> AtlasPages::Reserve(int w, int h) {
  if (w <= 0 || h <= 0 || !Fits(w, h)) return std::nullopt;
  SDL_Rect place{};
  Page* page = nullptr;
  const bool fullOnly = HasFullPage();
  for (Page& candidate : pages_) {
    if (fullOnly && !Full(candidate)) continue;
    if (PlaceOn(candidate, w + 2, h + 2, place)) {
      page = &candidate;
      break;
    }
  }
  bool madeFull = false;
  if (page == nullptr) {
    // Half the width and a quarter of the height of a full page: both powers of two when the
    // full page's side is, so a picture's texture coordinates scale exactly with the page.
    const SDL_Point small{pageSize_ / 2, pageSize_ / 4};
    const bool first = pages_.empty() && w + 2 <= small.x && h + 2 <= small.y;
    page = NewPage(first ? small : SDL_Point{pageSize_, pageSize_});
    if (page == nullptr || !PlaceOn(*page, w + 2, h + 2, place)) return std::nullopt;
    madeFull = !first;
  }
  ++page->live;
  const AtlasRegion region = Region(*page, {place.x + 1, place.y + 1, w, h});
  if (madeFull) MoveWhiteToFullPage();
  return region;
}

bool BorderedPixels(SDL_Surface* picture, AtlasBorder border, std::vector<std::uint32_t>& out) {
  if (picture == nullptr) return false;
  SDL_Surface* argb = picture->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? picture
                          : SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
  if (argb == nullptr) return false;
  if (SDL_MUSTLOCK(argb)) SDL_LockSurface(argb);
  Bordered(*argb, border, out);
  if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
  if (argb != picture) SDL_FreeSurface(argb);
  return true;
}

bool AtlasPages::Write(const AtlasRegion& region, SDL_Surface* picture, AtlasBorder border) {
  if (picture == nullptr || picture->w != region.rect.w || picture->h != region.rect.h ||
      !BorderedPixels(picture, border, scratch_)) {
    return false;
  }
  return WriteBordered(region, scratch_);
}

bool AtlasPages::WriteBordered(const AtlasRegion& region,
                               const std::vector<std::uint32_t>& bordered) {
  const SDL_Rect place{region.rect.x - 1, region.rect.y - 1, region.rect.w + 2, region.rect.h + 2};
  if (bordered.size() != static_cast<std::size_t>(place.w) * static_cast<std::size_t>(place.h)) {
    return false;
  }
  if (SDL_UpdateTexture(region.page, &place, bordered.data(), place.w * 4) != 0) {
    log::Get("render").error("cannot copy a picture onto an atlas page: {}", SDL_GetError());
    return false;
  }
  return true;
}

void AtlasPages::Release(const AtlasRegion& region) {
  for (auto it = pages_.begin(); it != pages_.end(); ++it) {
    Page& page = *it;
    if (page.texture != region.page) continue;
    if (--page.live <= 0) {
      page.live = 0;
      page.skyline = {{0, 0, page.size.x}};
      // The small first page takes no more pictures once a full one exists.
      if (!Full(page) && HasFullPage()) {
        SDL_DestroyTexture(page.texture);
        pages_.erase(it);
      }
    }
    return;
  }
}

void AtlasPages::AddFullPage() {
  if (!HasFullPage() && NewPage({pageSize_, pageSize_}) != nullptr) MoveWhiteToFullPage();
}

void AtlasPages::MoveWhiteToFullPage() {
  // Fills and the pictures of later scenes then share the full page, and the small one can go.
  if (!white_) return;
  const AtlasRegion old = *white_;
  white_.reset();
  Release(old);
  White();
}

bool AtlasPages::HasFullPage() const {
  return std::any_of(pages_.begin(), pages_.end(), [&](const Page& page) { return Full(page); });
}

AtlasRegion AtlasPages::White() {
  if (!white_) {
    // A 1 x 1 white picture: its border repeats it, so all nine texels are white and sampling
    // the middle one reads white with any filter.
    SDL_Surface* dot = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (dot == nullptr) return {};
    *static_cast<std::uint32_t*>(dot->pixels) = 0xFFFFFFFFu;
    std::optional<AtlasRegion> region = Add(dot, AtlasBorder::RepeatEdge);
    SDL_FreeSurface(dot);
    if (!region) return {};
    const auto page = std::find_if(pages_.begin(), pages_.end(),
                                   [&](const Page& p) { return p.texture == region->page; });
    region->uv = {(static_cast<float>(region->rect.x) + 0.5f) / static_cast<float>(page->size.x),
                  (static_cast<float>(region->rect.y) + 0.5f) / static_cast<float>(page->size.y),
                  0.0f, 0.0f};
    white_ = region;
  }
  return *white_;
}

bool AtlasPages::PlaceOn(Page& page, int w, int h, SDL_Rect& out) const {
  // Skyline packing: the lowest place the picture fits along the top edge of what is packed,
  // leftmost among equals.
  std::vector<Segment>& sky = page.skyline;
  const int width = page.size.x;
  const int height = page.size.y;
  int bestTop = height + 1;
  int bestX = 0;
  std::size_t bestIndex = sky.size();
  for (std::size_t i = 0; i < sky.size(); ++i) {
    const int x = sky[i].x;
    if (x + w > width) break;
    int y = 0;
    for (std::size_t j = i; j < sky.size() && sky[j].x < x + w; ++j) y = std::max(y, sky[j].y);
    if (y + h <= height && y + h < bestTop) {
      bestTop = y + h;
      bestX = x;
      bestIndex = i;
    }
  }
  if (bestIndex == sky.size()) return false;
  out = {bestX, bestTop - h, w, h};
  // The picture's top edge replaces the segments it covers; one it covers in part keeps the rest.
  std::vector<Segment> next(sky.begin(), sky.begin() + static_cast<std::ptrdiff_t>(bestIndex));
  next.push_back({bestX, bestTop, w});
  for (std::size_t j = bestIndex; j < sky.size(); ++j) {
    const int end = sky[j].x + sky[j].width;
    if (end <= bestX + w) continue;
    const int start = std::max(sky[j].x, bestX + w);
    next.push_back({start, sky[j].y, end - start});
  }
  // Neighbours at one height are one segment.
  sky.clear();
  for (const Segment& s : next) {
    if (!sky.empty() && sky.back().y == s.y) {
      sky.back().width += s.width;
    } else {
      sky.push_back(s);
    }
  }
  return true;
}

AtlasPages::Page* AtlasPages::NewPage(SDL_Point size) {
  // Nothing is cleared: every texel a region can be sampled at is written with the region.
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, size.x, size.y);
  if (texture == nullptr) {
    log::Get("render").error("cannot make a {} x {} px atlas page: {}", size.x, size.y,
                             SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, scaleMode_);
  pages_.push_back({texture, size, {{0, 0, size.x}}, 0});
  return &pages_.back();
}

AtlasRegion AtlasPages::Region(const Page& page, const SDL_Rect& inner) const {
  const float w = static_cast<float>(page.size.x);
  const float h = static_cast<float>(page.size.y);
  return {page.texture, inner,
          SDL_FRect{static_cast<float>(inner.x) / w, static_cast<float>(inner.y) / h,
                    static_cast<float>(inner.w) / w, static_cast<float>(inner.h) / h}};
}

}  // namespace eng::render_detail
