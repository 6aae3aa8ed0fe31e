// SpriteTextures: the pictures of sprites, one per (sprite, size bucket, filter).
//
// An SVG is rasterised at the size it is drawn, rounded up to a bucket (steps of about 19 %), so
// an animated scale or a resized window re-rasterises only when it crosses a bucket. A PNG has
// one picture at its own size. Pictures go on the shared atlas pages unless they are too big for
// one; those get a texture of their own. Pictures unused for a while
// are released.
//
// A picture's place is kept at once and its file rasterised on a worker thread, so that the
// pictures a frame meets for the first time (a scene that just landed) are rasterised side by
// side, each ready to copy in (fitted to its place, converted, bordered); FinishPending, which
// must run before any quad showing them is sent, waits for them and uploads them on the render
// thread.
//
// RasteriseAhead starts that work before the frame that needs it (the boot card's frames, for the
// next scene's largest picture): the picture's place is still taken by the frame that first
// draws it, in the same order as ever, so the pages come out the same; that frame only finds its
// pixels made or on the way. Pixels made ahead and never asked for are let go.
#pragma once

#ifndef SKYVOLLEY_ENG_RENDER_INTERNALS  // defined for eng_render's own sources only
#error "private to eng_render: use the public headers of engine/render"
#endif

#include <SDL.h>

#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/internal/atlas_pages.h"
#include "engine/render/sprite.h"

namespace eng::render_detail {

// The pixel size (longer side) an SVG drawn `drawnPixels` long is rasterised at.
int SizeBucket(float drawnPixels);

class SpriteTextures {
 public:
  // Smooth pictures go on `smooth`, nearest-pixel ones on `point`.
  SpriteTextures(SDL_Renderer* renderer, AtlasPages& smooth, AtlasPages& point)
      : renderer_(renderer), smooth_(&smooth), point_(&point) {}
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;
  ~SpriteTextures();

  // The picture to draw `sprite` with when its longer side spans `drawnPixels` on screen;
  // nullptr when the file could not be rasterised (logged once; the frame that finds out draws
  // it transparent). Valid until the next EndFrame.
  const AtlasRegion* Get(const SpriteRef& sprite, float drawnPixels, bool pointFilter);
  // Starts rasterising, on a worker, the picture Get would make for these arguments, taking no
  // place for it yet. Does nothing when that picture exists or is already on its way.
  void RasteriseAhead(const SpriteRef& sprite, float drawnPixels, bool pointFilter);
  // Pictures rasterised ahead that no Get has taken yet.
  int AheadCount() const { return static_cast<int>(ahead_.size()); }
  // Waits until the workers have made every picture asked for ahead.
  void WaitForAhead();
  // Waits for the pictures still being rasterised and writes them into their places.
  void FinishPending();
  // Textures created since the last TakeUploads.
  int TakeUploads() { return std::exchange(uploads_, 0); }
  // Of those, the ones whose pixels were made ahead (since the last TakeMadeAhead).
  int TakeMadeAhead() { return std::exchange(madeAhead_, 0); }
  // Advances the frame clock and releases textures not used for `idleFrames` frames.
  void EndFrame(std::uint64_t idleFrames = 600);

 private:
  struct Key {
    const Sprite* sprite;
    int bucket;
    bool point;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return std::hash<const void*>()(k.sprite) ^ (static_cast<std::size_t>(k.bucket) << 1) ^
             static_cast<std::size_t>(k.point);
    }
  };
  // A picture as its place takes it: for a page, its pixels with their border; for a texture of
  // its own, an ARGB surface of the texture's size.
  struct Rasterised {
    std::vector<std::uint32_t> bordered;
    SDL_Surface* surface = nullptr;  // owned
    std::string error;               // the file could not be read: the place stays transparent
    int opaqueInset = -1;            // of the fitted picture: see OpaqueInset
  };
  struct Entry {
    SpriteRef keepAlive;                // the key's pointer stays unique while the entry exists
    std::optional<AtlasRegion> region;  // nullopt: the file could not be rasterised
    AtlasPages* pages = nullptr;        // where the region lies; nullptr: a texture of its own
    std::uint64_t lastUsed = 0;
    bool broken = false;              // the file could not be rasterised; the region stays reserved
    std::future<Rasterised> pending;  // the pixels, while a worker makes them
    bool madeAhead = false;           // pending came from RasteriseAhead
  };

  // The pixel size a picture of `sprite` takes in `bucket`, and the size its file is rasterised
  // to fit (they differ for an SVG whose rounding SDL_image does its own way).
  struct PictureSize {
    SDL_Point fit;
    SDL_Point surface;
  };
  // Pixels made ahead for a key, with the kind of place they were made for.
  struct Ahead {
    SpriteRef keepAlive;
    bool onPage = false;
    std::uint64_t asked = 0;
    std::future<Rasterised> pixels;
  };

  Key KeyOf(const Sprite& sprite, float drawnPixels, bool pointFilter) const;
  static PictureSize SizeOf(const Sprite& sprite, int bucket);
  static std::future<Rasterised> Rasterise(const Sprite& sprite, PictureSize dims, bool onPage);
  void Create(const Sprite& sprite, const Key& key, Entry& entry);
  // Lets go of pixels made ahead and unused for `idleFrames`, once their worker is done.
  void ReleaseIdleAhead(std::uint64_t idleFrames);
  void Upload(Entry& entry, Rasterised picture);
  void Drop(Entry& entry);

  SDL_Renderer* renderer_;
  AtlasPages* smooth_;
  AtlasPages* point_;
  std::unordered_map<Key, Entry, KeyHash> entries_;  // nodes stay put, so pending_ may point in
  std::vector<Entry*> pending_;
  std::unordered_map<Key, Ahead, KeyHash> ahead_;
  std::uint64_t frame_ = 0;
  int uploads_ = 0;
  int madeAhead_ = 0;
};

}  // namespace eng::render_detail
