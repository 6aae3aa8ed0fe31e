#include "engine/render/internal/glyph_atlas.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>

#include "engine/core/log.h"
#include "engine/render/internal/font_library.h"

namespace eng::render_detail {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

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
  const TtfLibrary& ttf = fonts_->Ttf();
  TTF_Font* font = fonts_->Get(pixelSize);
  TextLayout layout;
  std::vector<TextLayout::Quad> fills;
  float pen = static_cast<float>(outline);
  char32_t previous = 0;
  for (char32_t cp : DecodeUtf8(text)) {
    if (previous != 0) {
      pen += static_cast<float>(ttf.GetFontKerningSizeGlyphs32(font, previous, cp));
    }
    previous = cp;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (ttf.GlyphMetrics32(font, cp, &minX, &maxX, &minY, &maxY, &advance) != 0) continue;
    // SDL_ttf puts a glyph's pen origin at the left edge of its image unless the glyph reaches
    // left of it.
    const float originX = pen - static_cast<float>(std::max(0, -minX));
    const float top = static_cast<float>(outline);
    const Slot& fill = Glyph(cp, pixelSize, 0, false);
    if (fill.page != nullptr) {
      const SDL_FRect rect{originX, top, static_cast<float>(fill.rect.w),
                           static_cast<float>(fill.rect.h)};
      fills.push_back({fill.page, fill.uv, rect, false});
      if (outline > 0) {
        // A stroked glyph is its fill grown by the stroke on every side.
        const Slot& stroke = Glyph(cp, pixelSize, outline, true);
        if (stroke.page != nullptr) {
          const float dx = static_cast<float>(stroke.rect.w - fill.rect.w) * 0.5f;
          const float dy = static_cast<float>(stroke.rect.h - fill.rect.h) * 0.5f;
          const SDL_FRect around{rect.x - dx, rect.y - dy, static_cast<float>(stroke.rect.w),
                                 static_cast<float>(stroke.rect.h)};
          layout.quads.push_back({stroke.page, stroke.uv, around, true});
        }
      }
    }
    pen += static_cast<float>(advance);
  }
  layout.quads.insert(layout.quads.end(), fills.begin(), fills.end());
  layout.size = {pen + static_cast<float>(outline),
                 static_cast<float>(ttf.FontHeight(font) + 2 * outline)};
  return layout;
}

const GlyphAtlas::Slot& GlyphAtlas::Glyph(char32_t codePoint, int pixelSize, int outline,
                                          bool stroke) {
  const GlyphKey key{codePoint, pixelSize, outline, stroke};
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  Slot slot;
  if (TTF_Font* font = fonts_->Get(pixelSize, stroke ? outline : 0)) {
    if (SDL_Surface* surface =
            fonts_->Ttf().RenderGlyph32_Blended(font, codePoint, {255, 255, 255, 255})) {
      // Transparent around it, so smooth sampling never bleeds a neighbour in.
      if (std::optional<AtlasRegion> region = pages_->Add(surface, AtlasBorder::Transparent)) {
        slot = {region->page, region->rect, region->uv};
        ++uploads_;
      }
      SDL_FreeSurface(surface);
    }
  }
  return glyphs_.emplace(key, slot).first->second;
}

void GlyphAtlas::EndFrame(std::uint64_t idleFrames) {
  ++frame_;
  const std::size_t dropped = std::erase_if(
      layouts_, [&](const auto& item) { return frame_ - item.second.lastUsed > idleFrames; });
  if (dropped > 0) generation_ = NewGeneration();
}

std::uint64_t GlyphAtlas::NewGeneration() {
  // Shared by every atlas, so no two atlases (nor one atlas before and after) share one.
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

}  // namespace eng::render_detail
