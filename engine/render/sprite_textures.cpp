#include "engine/render/internal/sprite_textures.h"

#include <SDL_image.h>

#include <algorithm>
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
  for (auto& [key, entry] : entries_) {
    if (entry.region && entry.pages == nullptr) SDL_DestroyTexture(entry.region->page);
  }
}

const AtlasRegion* SpriteTextures::Get(const SpriteRef& sprite, float drawnPixels,
                                       bool pointFilter) {
  const int bucket = sprite->IsVector() ? SizeBucket(drawnPixels) : 0;
  const Key key{sprite.get(), bucket, pointFilter};
  auto [it, added] = entries_.try_emplace(key);
  Entry& entry = it->second;
  if (added) {
    entry.keepAlive = sprite;
    Create(*sprite, bucket, pointFilter, entry);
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

void SpriteTextures::Create(const Sprite& sprite, int bucket, bool pointFilter, Entry& entry) {
  std::string file = sprite.file.string();
  const bool vector = sprite.IsVector();
  int w = std::max(1, static_cast<int>(std::lround(sprite.pixelSize.x)));
  int h = std::max(1, static_cast<int>(std::lround(sprite.pixelSize.y)));
  SDL_Point size{w, h};
  if (vector) {
    const float longer = std::max(sprite.pixelSize.x, sprite.pixelSize.y);
    w = std::max(
        1, static_cast<int>(std::lround(sprite.pixelSize.x * static_cast<float>(bucket) / longer)));
    h = std::max(
        1, static_cast<int>(std::lround(sprite.pixelSize.y * static_cast<float>(bucket) / longer)));
    size = SvgSurfaceSize(sprite.pixelSize, w, h);
  }
  size.x = std::max(1, size.x);
  size.y = std::max(1, size.y);

  AtlasPages* pages = pointFilter ? point_ : smooth_;
  if (std::optional<AtlasRegion> place = pages->Reserve(size.x, size.y)) {
    entry.region = place;
    entry.pages = pages;
  } else {
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, size.x, size.y);
    if (texture == nullptr) {
      log::Get("render").error("cannot make a texture of sprite {}: {}", file, SDL_GetError());
      return;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, pointFilter ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    entry.region = AtlasRegion{texture, {0, 0, size.x, size.y}, {0.0f, 0.0f, 1.0f, 1.0f}};
  }
  // SDL_image's loaders and SDL's surface functions keep no shared state, and SDL's error text
  // is per thread: the worker makes the pixels exactly as the texture takes them, so the render
  // thread only copies them in.
  const bool onPage = entry.pages != nullptr;
  entry.pending = std::async(kWorkerLaunch, [file = std::move(file), vector, w, h, size, onPage] {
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
  pending_.push_back(&entry);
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
    entry.region->opaqueInset = picture.opaqueInset;
  }
  SDL_FreeSurface(picture.surface);
}

void SpriteTextures::EndFrame(std::uint64_t idleFrames) {
  FinishPending();
  ++frame_;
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
