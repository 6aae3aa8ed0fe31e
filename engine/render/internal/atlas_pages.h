// AtlasPages: big shared textures that pictures (sprite rasterisations, glyphs) are packed into,
// so that a frame's quads mostly sample one texture and go to the GPU in one call. Sampling is a
// texture's setting, so smooth and nearest-pixel pictures keep pages of their own.
//
// Pictures are packed bottom-left along a skyline, each with a one-pixel border around it: for a
// sprite the border repeats its edge pixels (smooth sampling at the edge reads what a texture of
// its own would give), for a glyph it stays transparent. The first page keeps a white texel for
// plain fills.
//
// The first page is an eighth of a full one (half its width, a quarter of its height): a new
// texture's memory is cleared by the driver (about 0.5 ms a MiB on a software renderer), and the
// first frames (the boot card) need only a few pictures, packed in under 320 rows of a 2048 px
// page, so they do not wait on clearing a full page. Later pages are full size; once one exists
// new pictures go on full pages only, and the small page goes when its last picture does
// (glyphs, kept for good, keep it: texts laid out on it go on drawing from it). AddFullPage makes
// the first full page ahead of need, in a frame with time to spare.
#pragma once

#ifndef SKYVOLLEY_ENG_RENDER_INTERNALS  // defined for eng_render's own sources only
#error "private to eng_render: use the public headers of engine/render"
#endif

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace eng::render_detail {

// A picture's place on a page: the page texture, its pixels there, and the same as 0..1
// texture coordinates.
struct AtlasRegion {
  SDL_Texture* page = nullptr;
  SDL_Rect rect{};
  SDL_FRect uv{};
  int opaqueInset = -1;  // see OpaqueInset: pixels in from the edges it hides what is under it
};

enum class AtlasBorder { RepeatEdge, Transparent };

// The picture as a page takes it: ARGB rows with the border round it, (w + 2) x (h + 2) pixels,
// into `out`. Needs no renderer, so a worker can make it; false when the picture is missing or
// cannot be converted.
bool BorderedPixels(SDL_Surface* picture, AtlasBorder border, std::vector<std::uint32_t>& out);

class AtlasPages {
 public:
  // `pageSize` is clamped to what the renderer can make; `scaleMode` is how its pages are sampled.
  AtlasPages(SDL_Renderer* renderer, int pageSize, SDL_ScaleMode scaleMode);
  AtlasPages(const AtlasPages&) = delete;
  AtlasPages& operator=(const AtlasPages&) = delete;
  ~AtlasPages();

  // Whether a picture of that size goes on a page: at most a quarter of one (a full-screen
  // background on a phone-sized screen fits); a bigger one deserves a texture of its own.
  bool Fits(int w, int h) const {
    return w + 2 <= pageSize_ && h + 2 <= pageSize_ &&
           static_cast<long>(w + 2) * (h + 2) <= static_cast<long>(pageSize_) * pageSize_ / 4;
  }
  // Copies the picture onto a page; nullopt when it does not fit or a page cannot be made.
  std::optional<AtlasRegion> Add(SDL_Surface* picture, AtlasBorder border);
  // Keeps a place of w x h pixels (and its border) for a picture written later, so quads can
  // show it before its pixels exist; nullopt as for Add.
  std::optional<AtlasRegion> Reserve(int w, int h);
  // Writes a picture of the region's size into a reserved region, with its border.
  bool Write(const AtlasRegion& region, SDL_Surface* picture, AtlasBorder border);
  // Writes pixels BorderedPixels made from a picture of the region's size.
  bool WriteBordered(const AtlasRegion& region, const std::vector<std::uint32_t>& bordered);
  // Marks a region added before as unused; a page none of whose regions is used is reused.
  void Release(const AtlasRegion& region);
  // Makes the first full-size page now, if there is none yet.
  void AddFullPage();
  // A region whose every texture coordinate reads white, for plain colour fills on a page.
  AtlasRegion White();
  int PageSize() const { return pageSize_; }
  int PageCount() const { return static_cast<int>(pages_.size()); }

 private:
  // A stretch of the packed area's top edge: from x, `width` wide, at height y.
  struct Segment {
    int x = 0;
    int y = 0;
    int width = 0;
  };
  struct Page {
    SDL_Texture* texture = nullptr;
    SDL_Point size{};              // in pixels
    std::vector<Segment> skyline;  // left to right, covering the page's width
    int live = 0;  // regions in use; the white texel counts as one on the first page
  };

  bool Full(const Page& page) const { return page.size.y == pageSize_; }
  bool PlaceOn(Page& page, int w, int h, SDL_Rect& out) const;
  Page* NewPage(SDL_Point size);
  bool HasFullPage() const;
  void MoveWhiteToFullPage();
  AtlasRegion Region(const Page& page, const SDL_Rect& inner) const;

  SDL_Renderer* renderer_;
  int pageSize_;
  SDL_ScaleMode scaleMode_;
  std::vector<Page> pages_;
  std::optional<AtlasRegion> white_;
  std::vector<std::uint32_t> scratch_;  // a picture and its border, on its way to a page
};

}  // namespace eng::render_detail
