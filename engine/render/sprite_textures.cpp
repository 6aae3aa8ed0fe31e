#include "engine/render/internal/sprite_textures.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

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
  for (auto& [key, entry] : entries_) {
    if (entry.region && entry.pages == nullptr) SDL_DestroyTexture(entry.region->page);
  }
}

const AtlasRegion* SpriteTextures::Get(const SpriteRef& sprite, float drawnPixels,
                                       bool pointFilter) {
  const int bucket = sprite->IsVector() ? SizeBucket(drawnPixels) : 0;
  const Key key{sprite.get(), bucket, pointFilter};
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    Entry entry;
    entry.keepAlive = sprite;
    Create(*sprite, bucket, pointFilter, entry);
    it = entries_.emplace(key, std::move(entry)).first;
  }
  it->second.lastUsed = frame_;
  return it->second.region ? &*it->second.region : nullptr;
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

void SpriteTextures::Create(const Sprite& sprite, int bucket, bool pointFilter, Entry& entry) {
  const std::string file = sprite.file.string();
  SDL_Surface* surface = nullptr;
  if (sprite.IsVector()) {
    const float longer = std::max(sprite.pixelSize.x, sprite.pixelSize.y);
    const int w = std::max(
        1, static_cast<int>(std::lround(sprite.pixelSize.x * static_cast<float>(bucket) / longer)));
    const int h = std::max(
        1, static_cast<int>(std::lround(sprite.pixelSize.y * static_cast<float>(bucket) / longer)));
    if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
      surface = IMG_LoadSizedSVG_RW(rw, w, h);
      SDL_RWclose(rw);
    }
  } else {
    surface = IMG_Load(file.c_str());
  }
  if (surface == nullptr) {
    log::Get("render").error("cannot rasterise sprite {}: {}", file, IMG_GetError());
    return;
  }
  AtlasPages* pages = pointFilter ? point_ : smooth_;
  if (pages->Fits(surface->w, surface->h)) {
    entry.region = pages->Add(surface, AtlasBorder::RepeatEdge);
    if (entry.region) {
      entry.pages = pages;
      SDL_FreeSurface(surface);
      ++uploads_;
      return;
    }
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  const int w = surface->w;
  const int h = surface->h;
  SDL_FreeSurface(surface);
  if (texture == nullptr) {
    log::Get("render").error("cannot make a texture of sprite {}: {}", file, SDL_GetError());
    return;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, pointFilter ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  ++uploads_;
  entry.region = AtlasRegion{texture, {0, 0, w, h}, {0.0f, 0.0f, 1.0f, 1.0f}};
}

void SpriteTextures::EndFrame(std::uint64_t idleFrames) {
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
