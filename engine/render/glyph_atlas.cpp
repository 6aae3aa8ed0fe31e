#include "engine/render/internal/glyph_atlas.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/internal/font_library.h"

namespace eng::render_detail {
namespace {

constexpr int kPageSize = 512;
constexpr int kPadding = 1;  // transparent gap, so smooth sampling never bleeds a neighbour in
constexpr char32_t kReplacement = 0xFFFD;

SDL_FRect ToFRect(const SDL_Rect& r) {
  return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
          static_cast<float>(r.h)};
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      cp = lead & 0x07;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    bool ok = i + static_cast<std::size_t>(extra) < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      ok = (next & 0xC0) == 0x80;
      cp = (cp << 6) | (next & 0x3F);
    }
    if (!ok) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

GlyphAtlas::~GlyphAtlas() {
  for (Page& page : pages_) SDL_DestroyTexture(page.texture);
}

const TextLayout* GlyphAtlas::Layout(std::string_view text, int pixelSize, int outline) {
  std::string key = std::to_string(pixelSize) + '/' + std::to_string(outline) + '/';
  key.append(text);
  auto it = layouts_.find(key);
  if (it == layouts_.end()) {
    if (fonts_->Get(pixelSize) == nullptr) return nullptr;
    it = layouts_.emplace(std::move(key), Build(text, pixelSize, outline)).first;
  }
  it->second.lastUsed = frame_;
  return &it->second;
}

TextLayout GlyphAtlas::Build(std::string_view text, int pixelSize, int outline) {
  TTF_Font* font = fonts_->Get(pixelSize);
  TextLayout layout;
  std::vector<TextLayout::Quad> fills;
  float pen = static_cast<float>(outline);
  char32_t previous = 0;
  for (char32_t cp : DecodeUtf8(text)) {
    if (previous != 0) {
      pen += static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font, previous, cp));
    }
    previous = cp;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, cp, &minX, &maxX, &minY, &maxY, &advance) != 0) continue;
    // SDL_ttf puts a glyph's pen origin at the left edge of its image unless the glyph reaches
    // left of it.
    const float originX = pen - static_cast<float>(std::max(0, -minX));
    const float top = static_cast<float>(outline);
    const Slot& fill = Glyph(cp, pixelSize, 0, false);
    if (fill.page != nullptr) {
      const SDL_FRect rect{originX, top, static_cast<float>(fill.rect.w),
                           static_cast<float>(fill.rect.h)};
      fills.push_back({fill.page, ToFRect(fill.rect), rect, false});
      if (outline > 0) {
        // A stroked glyph is its fill grown by the stroke on every side.
        const Slot& stroke = Glyph(cp, pixelSize, outline, true);
        if (stroke.page != nullptr) {
          const float dx = static_cast<float>(stroke.rect.w - fill.rect.w) * 0.5f;
          const float dy = static_cast<float>(stroke.rect.h - fill.rect.h) * 0.5f;
          const SDL_FRect around{rect.x - dx, rect.y - dy, static_cast<float>(stroke.rect.w),
                                 static_cast<float>(stroke.rect.h)};
          layout.quads.push_back({stroke.page, ToFRect(stroke.rect), around, true});
        }
      }
    }
    pen += static_cast<float>(advance);
  }
  layout.quads.insert(layout.quads.end(), fills.begin(), fills.end());
  // Texture coordinates were kept in pixels until every page size was known.
  for (TextLayout::Quad& q : layout.quads) {
    int w = 0, h = 0;
    SDL_QueryTexture(q.page, nullptr, nullptr, &w, &h);
    q.uv = {q.uv.x / static_cast<float>(w), q.uv.y / static_cast<float>(h),
            q.uv.w / static_cast<float>(w), q.uv.h / static_cast<float>(h)};
  }
  layout.size = {pen + static_cast<float>(outline),
                 static_cast<float>(TTF_FontHeight(font) + 2 * outline)};
  return layout;
}

const GlyphAtlas::Slot& GlyphAtlas::Glyph(char32_t codePoint, int pixelSize, int outline,
                                          bool stroke) {
  const GlyphKey key{codePoint, pixelSize, outline, stroke};
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  Slot slot;
  if (TTF_Font* font = fonts_->Get(pixelSize, stroke ? outline : 0)) {
    if (SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, codePoint, {255, 255, 255, 255})) {
      slot = Pack(surface);
      SDL_FreeSurface(surface);
    }
  }
  return glyphs_.emplace(key, slot).first->second;
}

GlyphAtlas::Slot GlyphAtlas::Pack(SDL_Surface* surface) {
  Slot slot;
  if (surface->w <= 0 || surface->h <= 0) return slot;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (argb == nullptr) return slot;
  const int w = argb->w + kPadding;
  const int h = argb->h + kPadding;
  SDL_Rect place{};
  Page* page = nullptr;
  for (Page& candidate : pages_) {
    if (PlaceOn(candidate, w, h, place)) {
      page = &candidate;
      break;
    }
  }
  if (page == nullptr) {
    page = NewPage(std::max(kPageSize, static_cast<int>(SDL_max(w, h))));
    if (page == nullptr || !PlaceOn(*page, w, h, place)) {
      SDL_FreeSurface(argb);
      return slot;
    }
  }
  slot.page = page->texture;
  slot.rect = {place.x, place.y, argb->w, argb->h};
  if (SDL_UpdateTexture(page->texture, &slot.rect, argb->pixels, argb->pitch) == 0) ++uploads_;
  SDL_FreeSurface(argb);
  return slot;
}

bool GlyphAtlas::PlaceOn(Page& page, int w, int h, SDL_Rect& out) {
  if (w > page.size || h > page.size) return false;
  for (Shelf& shelf : page.shelves) {
    // A shelf takes glyphs up to its height, but not ones so short they would waste most of it.
    if (h <= shelf.height && h * 4 >= shelf.height * 3 && shelf.usedWidth + w <= page.size) {
      out = {shelf.usedWidth, shelf.y, w, h};
      shelf.usedWidth += w;
      return true;
    }
  }
  if (page.usedHeight + h > page.size) return false;
  page.shelves.push_back({page.usedHeight, h, w});
  out = {0, page.usedHeight, w, h};
  page.usedHeight += h;
  return true;
}

GlyphAtlas::Page* GlyphAtlas::NewPage(int size) {
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size, size);
  if (texture == nullptr) {
    log::Get("render").error("cannot make a {} px glyph page: {}", size, SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  const std::vector<std::uint32_t> clear(static_cast<std::size_t>(size) * size, 0);
  SDL_UpdateTexture(texture, nullptr, clear.data(), size * 4);
  ++uploads_;
  pages_.push_back({texture, size, {}, 0});
  return &pages_.back();
}

void GlyphAtlas::EndFrame(std::uint64_t idleFrames) {
  ++frame_;
  std::erase_if(layouts_,
                [&](const auto& item) { return frame_ - item.second.lastUsed > idleFrames; });
}

}  // namespace eng::render_detail
