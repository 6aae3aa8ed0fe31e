// The Renderer's screen-space calls, used by the UI: each draws at once, in call order.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/render/internal/font_library.h"
#include "engine/render/internal/picture_opacity.h"
#include "engine/render/internal/render_state.h"
#include "engine/render/renderer.h"

namespace eng {
namespace {

constexpr SDL_FRect kWholeTexture{0.0f, 0.0f, 1.0f, 1.0f};

SDL_FRect ToSdl(const ScreenRect& r) {
  return {r.x, r.y, r.w, r.h};
}

// Channel by channel product, as the tint applies to a texel.
Color MultiplyColors(Color a, Color b) {
  auto mul = [](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>((static_cast<int>(x) * static_cast<int>(y) + 127) / 255);
  };
  return {mul(a.r, b.r), mul(a.g, b.g), mul(a.b, b.b), mul(a.a, b.a)};
}

// An ARGB copy of a rendered line (SDL_ttf's blended output is already ARGB; this makes sure).
SDL_Surface* ToArgb(SDL_Surface* surface) {
  if (surface == nullptr) return nullptr;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surface);
  return argb;
}

// The longer side a screen sprite's picture is rasterised for: that of the unscaled rect.
float ScreenLongerSide(const Sprite& sprite, const ScreenRect& rect, float drawScale) {
  const float unscale = 1.0f / std::clamp(std::isfinite(drawScale) ? drawScale : 1.0f, 0.5f, 2.0f);
  const float k = std::max(rect.w / sprite.pixelSize.x, rect.h / sprite.pixelSize.y) * unscale;
  return k * std::max(sprite.pixelSize.x, sprite.pixelSize.y);
}

}  // namespace

void Renderer::DrawScreenSprite(const SpriteRef& sprite, const ScreenRect& rect, Color tint,
                                float drawScale) {
  if (sprite == nullptr || rect.w <= 0.0f || rect.h <= 0.0f) return;
  const render_detail::AtlasRegion* picture =
      state_->sprites.Get(sprite, ScreenLongerSide(*sprite, rect, drawScale), false);
  if (picture == nullptr) return;
  state_->batch.Add(picture->page, render_detail::RectCorners(ToSdl(rect)), picture->uv, tint,
                    render_detail::OpaqueMargin(*picture));
  if (!state_->inFrame) state_->batch.Flush();
}

void Renderer::RasteriseScreenSpriteAhead(const SpriteRef& sprite, const ScreenRect& rect,
                                          float drawScale) {
  if (!Draws() || sprite == nullptr || rect.w <= 0.0f || rect.h <= 0.0f) return;
  state_->sprites.RasteriseAhead(sprite, ScreenLongerSide(*sprite, rect, drawScale), false);
}

void Renderer::FillScreenRect(const ScreenRect& rect, Color color) {
  if (rect.w <= 0.0f || rect.h <= 0.0f) return;
  state_->Fill(render_detail::RectCorners(ToSdl(rect)), color);
  if (!state_->inFrame) state_->batch.Flush();
}

void Renderer::DrawScreenText(const TextImage& text, Vec2 topLeft, Color tint, float scale) {
  if (text.Texture() == nullptr || scale <= 0.0f) return;
  const SDL_FRect rect{topLeft.x, topLeft.y, static_cast<float>(text.Width()) * scale,
                       static_cast<float>(text.Height()) * scale};
  state_->batch.Add(text.Texture(), render_detail::RectCorners(rect), kWholeTexture, tint);
  if (!state_->inFrame) state_->batch.Flush();
}

void Renderer::DrawScreenText(const TextLine& text, Vec2 topLeft, Color tint, float scale) {
  if (scale <= 0.0f) return;
  const Color stroke = MultiplyColors(text.OutlineColor(), tint);
  for (const TextLine::Quad& q : text.Quads()) {
    const SDL_FRect rect{topLeft.x + q.x * scale, topLeft.y + q.y * scale, q.w * scale,
                         q.h * scale};
    state_->batch.Add(q.page, render_detail::RectCorners(rect), SDL_FRect{q.u, q.v, q.uw, q.vh},
                      q.stroke ? stroke : tint);
  }
  if (!state_->inFrame) state_->batch.Flush();
}

std::shared_ptr<const TextLine> Renderer::LayoutText(std::string_view text, int pixelHeight,
                                                     Color outline, int outlineWidth) {
  const int size = std::max(1, pixelHeight);
  const int stroke = std::max(0, outlineWidth);
  render_detail::GlyphAtlas* glyphs = state_->Glyphs();
  const render_detail::TextLayout* layout =
      glyphs != nullptr ? glyphs->Layout(text, size, stroke) : nullptr;
  if (layout == nullptr)
    return std::make_shared<const TextLine>(std::vector<TextLine::Quad>{}, Vec2{}, outline);
  std::vector<TextLine::Quad> quads;
  quads.reserve(layout->quads.size());
  for (const render_detail::TextLayout::Quad& q : layout->quads) {
    quads.push_back({q.page, q.uv.x, q.uv.y, q.uv.w, q.uv.h, q.rect.x, q.rect.y, q.rect.w, q.rect.h,
                     q.outline});
  }
  // An empty line is as tall as the font, like a rendered one.
  return std::make_shared<const TextLine>(std::move(quads), layout->size, outline);
}

std::shared_ptr<TextImage> Renderer::RenderText(std::string_view text, int pixelHeight,
                                                Color outline, int outlineWidth) {
  FontLibrary* fonts = state_->Fonts();
  TTF_Font* fill = fonts != nullptr ? fonts->Get(std::max(1, pixelHeight)) : nullptr;
  if (fill == nullptr || text.empty()) {
    const int height = fill != nullptr ? fonts->Ttf().FontHeight(fill) : 0;
    return std::make_shared<TextImage>(nullptr, 0, height);
  }
  const std::string line(text);
  SDL_Surface* image =
      ToArgb(fonts->Ttf().RenderUTF8_Blended(fill, line.c_str(), {255, 255, 255, 255}));
  if (image == nullptr) {
    log::Get("render").error("cannot render text \"{}\": {}", line, TTF_GetError());
    return std::make_shared<TextImage>(nullptr, 0, fonts->Ttf().FontHeight(fill));
  }
  if (outlineWidth > 0) {
    TTF_Font* stroked = fonts->Get(pixelHeight, outlineWidth);
    SDL_Surface* under =
        stroked == nullptr
            ? nullptr
            : ToArgb(fonts->Ttf().RenderUTF8_Blended(stroked, line.c_str(),
                                                     {outline.r, outline.g, outline.b, outline.a}));
    if (under != nullptr) {
      // The stroke is the fill grown on every side: centre the fill on it.
      SDL_Rect at{(under->w - image->w) / 2, (under->h - image->h) / 2, image->w, image->h};
      SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(image, nullptr, under, &at);
      SDL_FreeSurface(image);
      image = under;
    }
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl_, image);
  const int w = image->w;
  const int h = image->h;
  SDL_FreeSurface(image);
  if (texture == nullptr) {
    log::Get("render").error("cannot make a texture of text \"{}\": {}", line, SDL_GetError());
    return std::make_shared<TextImage>(nullptr, 0, h);
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  ++state_->textUploads;
  return std::make_shared<TextImage>(texture, w, h);
}

}  // namespace eng
