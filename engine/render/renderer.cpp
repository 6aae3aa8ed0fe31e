#include "engine/render/renderer.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/internal/drawables.h"
#include "engine/render/internal/font_library.h"
#include "engine/render/internal/render_state.h"
#include "engine/render/internal/ttf_library.h"
#include "engine/render/internal/world_draw.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_display.h"
#include "engine/render/world_text.h"

namespace eng {
namespace {

// The drawn frame that makes the atlas's first full page: the one after the first picture (the
// first frame shows only the clear colour).
constexpr std::uint64_t kFullPageFrame = 3;

// The border round the field: the field's own colour at 60 %, so it reads as a frame, not as
// more of the world.
Color BorderColor(Color field) {
  auto dim = [](std::uint8_t c) { return static_cast<std::uint8_t>(c * 3 / 5); };
  return {dim(field.r), dim(field.g), dim(field.b), 255};
}

}  // namespace

FontLibrary* Renderer::State::Fonts() {
  if (!fontSearched) {
    fontSearched = true;
    std::filesystem::path file = fontFile.get();
    const Result<const TtfLibrary*> ttf = LoadTtfLibrary();
    if (!ttf) {
      log::Get("render").error("no text can be drawn: {}", ttf.Error().Message());
    } else if (!file.empty()) {
      fonts = std::make_unique<FontLibrary>(**ttf, std::move(file));
    }
  }
  return fonts.get();
}

render_detail::GlyphAtlas* Renderer::State::Glyphs() {
  if (glyphs == nullptr) {
    FontLibrary* library = Fonts();
    if (library == nullptr) return nullptr;
    glyphs = std::make_unique<render_detail::GlyphAtlas>(atlas, *library);
  }
  return glyphs.get();
}

void Renderer::State::Fill(const render_detail::QuadCorners& corners, Color color) {
  const render_detail::AtlasRegion white = atlas.White();
  batch.Add(white.page, corners, white.uv, color, /*opaqueMargin=*/0.0f);  // every texel white
}

Renderer::Renderer(SDL_Renderer* renderer) : sdl_(renderer) {
  assert(renderer != nullptr && "Renderer needs an SDL renderer");
  state_ = std::make_unique<State>(renderer);
  state_->fontFile = GameFontFile();
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() = default;

Vec2 Renderer::OutputSize() const {
  int w = 0;
  int h = 0;
  if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0) return {};
  return {static_cast<float>(w), static_cast<float>(h)};
}

void Renderer::Draw(Engine& engine) {
  state_->inFrame = true;
  Scene& scene = engine.GetScene();
  Camera* camera = Camera::Main(scene);
  const Color clear = camera != nullptr ? camera->BackgroundColor() : Color{0, 0, 0, 255};
  const Color border = BorderColor(clear);
  // Clearing ignores the viewport: the whole output takes the border, then the field its colour;
  // a field that fills the output is cleared to its colour at once. The field's clear waits for
  // the frame's quads (EndFrame): when an opaque one paints the whole field it is not needed.
  const PlayField field = Field();
  const SDL_Rect viewport{static_cast<int>(field.origin.x), static_cast<int>(field.origin.y),
                          static_cast<int>(field.size.x), static_cast<int>(field.size.y)};
  const Vec2 output = OutputSize();
  const bool borderless = !field.Empty() && viewport.x == 0 && viewport.y == 0 &&
                          viewport.w == static_cast<int>(output.x) &&
                          viewport.h == static_cast<int>(output.y) && clear.a == 255;
  SDL_RenderSetViewport(sdl_, nullptr);
  if (!borderless) {
    SDL_SetRenderDrawColor(sdl_, border.r, border.g, border.b, border.a);
    SDL_RenderClear(sdl_);
  }
  state_->fieldPixels = static_cast<double>(viewport.w) * viewport.h;
  state_->clearsOverField = borderless ? 0 : 1;
  state_->batch.SetBounds({static_cast<float>(viewport.w), static_cast<float>(viewport.h)});
  if (field.Empty()) return;
  SDL_RenderSetViewport(sdl_, &viewport);
  state_->fieldClear =
      State::FieldClear{clear, {0, 0, viewport.w, viewport.h}, viewport, borderless};
  if (state_->drawnFrames == 0 && clear.a == 255) {
    // The first drawn frame paints one pixel in the field's own colour through the atlas, as
    // every picture is drawn, so the driver builds that pipeline (and the first page is made)
    // now rather than in the frame that shows the first picture.
    // It is no part of what the frame shows, so its call and pixel are left out of the counts.
    state_->Fill(render_detail::RectCorners({0.0f, 0.0f, 1.0f, 1.0f}), clear);
    state_->batch.Flush();
    state_->batch.TakeDrawCalls();
    state_->batch.TakeCoveredPixels();
  }
  if (camera == nullptr) return;

  auto& items = state_->items;
  items.clear();
  for (const render_detail::Drawable& d : render_detail::DrawablesOf(scene)) {
    if (d.sprite != nullptr) {
      items.push_back(
          {d.sprite->SortingOrder(), d.sprite->CreationOrder(), d.sprite, nullptr, nullptr});
    } else if (d.text != nullptr) {
      items.push_back({d.text->SortingOrder(), d.text->CreationOrder(), nullptr, d.text, nullptr});
    } else {
      items.push_back({d.particles->SortingOrder(), d.particles->CreationOrder(), nullptr, nullptr,
                       d.particles});
    }
  }
  std::sort(items.begin(), items.end(), [](const State::Item& a, const State::Item& b) {
    return a.order != b.order ? a.order < b.order : a.creation < b.creation;
  });

  const Vec2 screen = ScreenSize();
  const Vec2 eye = camera->Object().Position().xy() + camera->ShakeOffset();
  const render_detail::View view{screen, camera->PixelsPerUnit(), eye};
  if (!(view.ppu > 0.0f) || !std::isfinite(view.ppu)) return;
  for (const State::Item& item : items) {
    if (item.sprite != nullptr) {
      render_detail::DrawSprite(*state_, view, *item.sprite);
    } else if (item.text != nullptr) {
      render_detail::DrawWorldText(*state_, view, *item.text);
    } else {
      render_detail::DrawParticles(*state_, view, *item.particles);
    }
  }
  // The UI's screen-space quads follow in the same batch; EndFrame sends what is left.
}

void Renderer::EndFrame(Engine& /*engine*/) {
  const bool drawn = std::exchange(state_->inFrame, false);
  state_->sprites.FinishPending();
  last_.textureUploads = state_->sprites.TakeUploads() + std::exchange(state_->textUploads, 0);
  if (state_->glyphs != nullptr) last_.textureUploads += state_->glyphs->TakeUploads();
  // Set: the frame goes into the kept field, and only where it changed.
  std::optional<render_detail::KeptFrame::Redraw> redraw;
  if (const std::optional<State::FieldClear> fill = std::exchange(state_->fieldClear, {})) {
    redraw = state_->kept.Begin(state_->batch.Pending(), {fill->area.w, fill->area.h}, fill->color,
                                last_.textureUploads > 0);
    const SDL_FRect area{0.0f, 0.0f, static_cast<float>(fill->area.w),
                         static_cast<float>(fill->area.h)};
    if (!state_->batch.Hides(area)) {
      SDL_SetRenderDrawColor(sdl_, fill->color.r, fill->color.g, fill->color.b, fill->color.a);
      if (redraw) {
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(sdl_, &redraw->clip);
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
        state_->clearsOverField +=
            static_cast<double>(redraw->area.w) * redraw->area.h / state_->fieldPixels;
      } else if (fill->wholeOutput) {
        SDL_RenderClear(sdl_);
        ++state_->clearsOverField;
      } else {
        SDL_RenderFillRect(sdl_, &fill->area);
        ++state_->clearsOverField;
      }
    }
    if (redraw) {
      state_->batch.Flush(&redraw->area, /*mirrored=*/true);
      state_->kept.Show(fill->viewport);
      ++state_->clearsOverField;  // the copy covers the field once
    }
  }
  state_->batch.Flush();
  last_.drawCalls = state_->batch.TakeDrawCalls() + (redraw ? 1 : 0);
  const double covered = state_->batch.TakeCoveredPixels();
  last_.fieldsCovered =
      state_->fieldPixels > 0.0 ? state_->clearsOverField + covered / state_->fieldPixels : 0.0;
  last_.picturesMadeAhead = state_->sprites.TakeMadeAhead();
  state_->sprites.EndFrame();
  if (state_->glyphs != nullptr) state_->glyphs->EndFrame();
  // The first pictures went on a small page; the full one the next scene needs is made now, in
  // the frame after the first picture was shown, rather than in the frame that needs it.
  // A frame that was not drawn (headless, no screenshot due) counts for nothing.
  if (drawn && ++state_->drawnFrames == kFullPageFrame) state_->atlas.AddFullPage();
}

void Renderer::RasteriseAhead(const SpriteRef& sprite, Vec2 drawnPixels, bool pointFilter) {
  if (!Draws() || sprite == nullptr || !(drawnPixels.x > 0.0f || drawnPixels.y > 0.0f)) return;
  state_->sprites.RasteriseAhead(sprite, render_detail::DrawnLongerSide(*sprite, drawnPixels),
                                 pointFilter);
}

bool Renderer::Draws() const {
  return state_->drawnFrames > 0;
}

}  // namespace eng
