#include "engine/render/internal/sprite_textures.h"

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/worker_launch.h"
#include "engine/render/internal/image_library.h"
#include "engine/render/internal/picture_opacity.h"

namespace eng::render_detail {
namespace {

constexpr int kMaxTextureSide = 4096;
constexpr float kBucketsPerOctave = 4.0f;

}  // namespace

int SizeBucket(float drawnPixels) {
  const float pixels = std::clamp(drawnPixels, 1.0f, static_cast<float>(kMaxTextureSide));
  // The small epsilon keeps an exact bucket size (from a previous rounding) in its own bucket.
  const float step = std::ceil(kBucketsPerOctave * std::log2(pixels) - 1e-3f);
  const float size = std::ceil(std::exp2(step / kBucketsPerOctave) - 1e-3f);
  return std::min(kMaxTextureSide, static_cast<int>(size));
}

SpriteTextures::~SpriteTextures() {
  FinishPending();
  WaitForAhead();
  for (auto& [key, ahead] : ahead_) {
    if (ahead.pixels.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
      SDL_FreeSurface(ahead.pixels.get().surface);
    }
  }
  for (auto& [key, entry] : entries_) {
    if (entry.region && entry.pages == nullptr) SDL_DestroyTexture(entry.region->page);
  }
}

SpriteTextures::Key SpriteTextures::KeyOf(const Sprite& sprite, float drawnPixels,
                                          bool pointFilter) const {
  return {&sprite, sprite.IsVector() ? SizeBucket(drawnPixels) : 0, pointFilter};
}

const AtlasRegion* SpriteTextures::Get(const SpriteRef& sprite, float drawnPixels,
                                       bool pointFilter) {
  const Key key = KeyOf(*sprite, drawnPixels, pointFilter);
  auto [it, added] = entries_.try_emplace(key);
  Entry& entry = it->second;
  if (added) {
    entry.keepAlive = sprite;
    Create(*sprite, key, entry);
  }
  entry.lastUsed = frame_;
  return entry.region && !entry.broken ? &*entry.region : nullptr;
}

void SpriteTextures::Drop(Entry& entry) {
  if (!entry.region) return;
  if (entry.pages == nullptr) {
    SDL_DestroyTexture(entry.region->page);
  } else {
    entry.pages->Release(*entry.region);
  }
  entry.region.reset();
}

namespace {

// The size SDL_image gives an SVG rasterised to fit w x h: its declared size times the smaller
// of the two ratios, rounded up, computed as SDL_image computes it.
SDL_Point SvgSurfaceSize(Vec2 declared, int w, int h) {
  const float scale =
      std::min(static_cast<float>(w) / declared.x, static_cast<float>(h) / declared.y);
  return {static_cast<int>(std::ceil(declared.x * scale)),
          static_cast<int>(std::ceil(declared.y * scale))};
}

// The picture as an ARGB surface of exactly `size` (taken by the call): the region is drawn
// whatever happens, so a picture of another size than expected is fitted to it and a missing
// one leaves it transparent. nullptr only when no surface can be made.
SDL_Surface* FittedArgb(SDL_Surface* picture, SDL_Point size) {
  if (picture != nullptr && picture->w == size.x && picture->h == size.y) {
    if (picture->format->format == SDL_PIXELFORMAT_ARGB8888) return picture;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(picture);
    return argb;
  }
  SDL_Surface* fitted =
      SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
  if (fitted != nullptr && picture != nullptr) {
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_BlitScaled(picture, nullptr, fitted, nullptr);
  }
  SDL_FreeSurface(picture);
  return fitted;
}

}  // namespace

SpriteTextures::PictureSize SpriteTextures::SizeOf(const Sprite& sprite, int bucket) {
  int w = std::max(1, static_cast<int>(std::lround(sprite.pixelSize.x)));
  int h = std::max(1, static_cast<int>(std::lround(sprite.pixelSize.y)));
  SDL_Point size{w, h};
  if (sprite.IsVector()) {
    const float longer = std::max(sprite.pixelSize.x, sprite.pixelSize.y);
    w = std::max(
        1, static_cast<int>(std::lround(sprite.pixelSize.x * static_cast<float>(bucket) / longer)));
    h = std::max(
        1, static_cast<int>(std::lround(sprite.pixelSize.y * static_cast<float>(bucket) / longer)));
    size = SvgSurfaceSize(sprite.pixelSize, w, h);
  }
  return {{w, h}, {std::max(1, size.x), std::max(1, size.y)}};
}

void SpriteTextures::RasteriseAhead(const SpriteRef& sprite, float drawnPixels, bool pointFilter) {
  if (sprite == nullptr) return;
  const Key key = KeyOf(*sprite, drawnPixels, pointFilter);
  if (entries_.contains(key)) return;
  auto [it, added] = ahead_.try_emplace(key);
  it->second.asked = frame_;
  if (!added) return;
  const PictureSize size = SizeOf(*sprite, key.bucket);
  // Where Create will place it: on a page when it fits one (unless no page can be made then).
  const bool onPage = (pointFilter ? point_ : smooth_)->Fits(size.surface.x, size.surface.y);
  it->second.keepAlive = sprite;
  it->second.onPage = onPage;
  it->second.pixels = Rasterise(*sprite, size, onPage);
}

void SpriteTextures::WaitForAhead() {
  // A deferred job (no threads) is left unrun: its frame runs it if it is drawn.
  for (auto& [key, ahead] : ahead_) {
    if (ahead.pixels.wait_for(std::chrono::seconds(0)) != std::future_status::deferred) {
      ahead.pixels.wait();
    }
  }
}

void SpriteTextures::Create(const Sprite& sprite, const Key& key, Entry& entry) {
  const PictureSize size = SizeOf(sprite, key.bucket);
  AtlasPages* pages = key.point ? point_ : smooth_;
  if (std::optional<AtlasRegion> place = pages->Reserve(size.surface.x, size.surface.y)) {
    entry.region = place;
    entry.pages = pages;
  } else {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                          size.surface.x, size.surface.y);
    if (texture == nullptr) {
      log::Get("render").error("cannot make a texture of sprite {}: {}", sprite.file.string(),
                               SDL_GetError());
      return;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, key.point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    entry.region =
        AtlasRegion{texture, {0, 0, size.surface.x, size.surface.y}, {0.0f, 0.0f, 1.0f, 1.0f}};
  }
  const bool onPage = entry.pages != nullptr;
  if (auto ahead = ahead_.find(key); ahead != ahead_.end() && ahead->second.onPage == onPage) {
    entry.pending = std::move(ahead->second.pixels);
    entry.madeAhead = true;
    ahead_.erase(ahead);
  } else {
    // Pixels made ahead for the other kind of place wait in ahead_ until they can be let go.
    entry.pending = Rasterise(sprite, size, onPage);
  }
  pending_.push_back(&entry);
}

std::future<SpriteTextures::Rasterised> SpriteTextures::Rasterise(const Sprite& sprite,
                                                                  PictureSize dims, bool onPage) {
  // SDL_image's loaders and SDL's surface functions keep no shared state, and SDL's error text
  // is per thread: the worker makes the pixels exactly as the texture takes them, so the render
  // thread only copies them in.
  std::string file = sprite.file.string();
  const bool vector = sprite.IsVector();
  const int w = dims.fit.x;
  const int h = dims.fit.y;
  const SDL_Point size = dims.surface;
  return std::async(kWorkerLaunch, [file = std::move(file), vector, w, h, size, onPage] {
    Rasterised out;
    SDL_Surface* picture = nullptr;
    const Result<const ImageLibrary*> img = LoadImageLibrary();
    if (img && vector) {
      if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
        picture = (*img)->LoadSizedSVG_RW(rw, w, h);
        SDL_RWclose(rw);
      }
    } else if (img) {
      picture = (*img)->Load(file.c_str());
    }
    if (picture == nullptr) {
      out.error = "cannot rasterise sprite " + file + ": " +
                  (img ? std::string(IMG_GetError()) : img.Error().Message());
    }
    out.surface = FittedArgb(picture, size);
    if (out.surface != nullptr) out.opaqueInset = OpaqueInset(*out.surface);
    if (out.surface != nullptr && onPage) {
      BorderedPixels(out.surface, AtlasBorder::RepeatEdge, out.bordered);
      SDL_FreeSurface(out.surface);
      out.surface = nullptr;
    }
    // SDL keeps this thread's error text in thread-local storage that only its own threads free.
    SDL_TLSCleanup();
    return out;
  });
}

void SpriteTextures::FinishPending() {
  for (Entry* entry : pending_) Upload(*entry, entry->pending.get());
  pending_.clear();
}

void SpriteTextures::Upload(Entry& entry, Rasterised picture) {
  if (!picture.error.empty()) {
    log::Get("render").error("{}", picture.error);
    entry.broken = true;
  }
  bool written = false;
  if (entry.pages != nullptr) {
    written = entry.pages->WriteBordered(*entry.region, picture.bordered);
  } else if (picture.surface != nullptr) {
    SDL_Surface* argb = picture.surface;
    if (SDL_MUSTLOCK(argb)) SDL_LockSurface(argb);
    written = SDL_UpdateTexture(entry.region->page, nullptr, argb->pixels, argb->pitch) == 0;
    if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
  }
  // Only pixels known to be on the texture may hide what later frames draw under them.
  if (written) {
    ++uploads_;
    madeAhead_ += entry.madeAhead ? 1 : 0;
    entry.region->opaqueInset = picture.opaqueInset;
  }
  SDL_FreeSurface(picture.surface);
}

void SpriteTextures::ReleaseIdleAhead(std::uint64_t idleFrames) {
  for (auto it = ahead_.begin(); it != ahead_.end();) {
    std::future<Rasterised>& pixels = it->second.pixels;
    // A worker still running is not waited for: the future's end would block on it. A deferred
    // one (no threads) has made nothing yet, and is dropped unrun.
    const bool idle = frame_ - it->second.asked > idleFrames;
    const std::future_status status = pixels.wait_for(std::chrono::seconds(0));
    if (!idle || status == std::future_status::timeout) {
      ++it;
      continue;
    }
    if (status == std::future_status::ready) SDL_FreeSurface(pixels.get().surface);
    it = ahead_.erase(it);
  }
}

void SpriteTextures::EndFrame(std::uint64_t idleFrames) {
  FinishPending();
  ++frame_;
  ReleaseIdleAhead(idleFrames);
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed <= idleFrames) {
      ++it;
      continue;
    }
    Drop(it->second);
    it = entries_.erase(it);
  }
}

}  // namespace eng::render_detail
