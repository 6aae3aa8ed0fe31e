#include "engine/render/internal/world_draw.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/render/internal/picture_opacity.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_display.h"
#include "engine/render/world_text.h"

namespace eng::render_detail {
namespace {

// Corners of a box of half extents `half` around `centre`, turned by `degrees`, on screen.
QuadCorners WorldBox(const View& view, Vec2 centre, Vec2 half, float degrees) {
  const Vec2 local[4] = {
      {-half.x, half.y}, {half.x, half.y}, {half.x, -half.y}, {-half.x, -half.y}};
  QuadCorners out;
  for (int i = 0; i < 4; ++i) out[i] = view.Map(centre + Rotate(local[i], degrees));
  return out;
}

bool OffScreen(const View& view, const QuadCorners& q) {
  float minX = q[0].x, maxX = q[0].x, minY = q[0].y, maxY = q[0].y;
  for (const SDL_FPoint& p : q) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return maxX < 0.0f || maxY < 0.0f || minX > view.screen.x || minY > view.screen.y;
}

}  // namespace

float DrawnLongerSide(const Sprite& sprite, Vec2 drawnPixels) {
  const float k = std::max(drawnPixels.x / sprite.pixelSize.x, drawnPixels.y / sprite.pixelSize.y);
  return k * std::max(sprite.pixelSize.x, sprite.pixelSize.y);
}

int TextSizeBucket(float pixels) {
  if (pixels < 1.0f) return 1;
  if (pixels <= 16.0f) return static_cast<int>(std::lround(pixels));
  const float step = std::round(12.0f * std::log2(pixels));
  return static_cast<int>(std::lround(std::exp2(step / 12.0f)));
}

void DrawSprite(Renderer::State& state, const View& view, const SpriteDisplay& display) {
  const SpriteRef& sprite = display.GetSprite();
  if (sprite == nullptr || display.GetColor().a == 0) return;  // a flash at rest draws nothing
  const SceneObject& object = display.Object();
  const Vec3 scale = object.LossyScale();
  const Vec2 size = sprite->WorldSize();
  const Vec2 half{size.x * scale.x * 0.5f, size.y * scale.y * 0.5f};
  const QuadCorners corners = WorldBox(view, object.Position().xy(), half, object.Rotation());
  if (OffScreen(view, corners)) return;
  const Vec2 drawn{std::abs(half.x) * 2.0f * view.ppu, std::abs(half.y) * 2.0f * view.ppu};
  if (drawn.x < 0.5f && drawn.y < 0.5f) return;
  const AtlasRegion* picture =
      state.sprites.Get(sprite, DrawnLongerSide(*sprite, drawn), display.PointFilter());
  if (picture == nullptr) return;
  state.batch.Add(picture->page, corners, picture->uv, display.GetColor(), OpaqueMargin(*picture));
}

namespace {

// The layout of `text` for an em size of `wanted` pixels within `limit` (0: none), as kept from
// the last frame when nothing it depends on changed; nullptr when there is nothing to draw.
const WorldText::LaidOut* LayOut(GlyphAtlas& glyphs, const WorldText& text, float wanted,
                                 float limit, float squeeze, int outline) {
  WorldText::LaidOut& last = text.LastLayout();
  if (last.layout != nullptr && last.atlasGeneration == glyphs.Generation() &&
      last.wanted == wanted && last.limit == limit && last.squeeze == squeeze &&
      last.outline == outline && last.text == text.Text()) {
    glyphs.Use(*last.layout);
    return &last;
  }
  last.layout = nullptr;
  int fontPixels = TextSizeBucket(wanted);
  const TextLayout* layout = glyphs.Layout(text.Text(), fontPixels, outline);
  if (layout == nullptr) return nullptr;
  // A line wider than its limit is drawn smaller, laid out again at the smaller size so its
  // glyphs stay sharp; the bucket may round up, so the scale squeezes what is left.
  float drawn = wanted;
  const auto drawnWidth = [&] {
    return layout->size.x * drawn / static_cast<float>(fontPixels) * squeeze;
  };
  if (limit > 0.0f && drawnWidth() > limit) {
    drawn *= limit / drawnWidth();
    if (drawn < 1.0f) return nullptr;
    fontPixels = TextSizeBucket(drawn);
    layout = glyphs.Layout(text.Text(), fontPixels, outline);
    if (layout == nullptr) return nullptr;
    if (drawnWidth() > limit) drawn *= limit / drawnWidth();
  }
  last = {glyphs.Generation(), text.Text(), wanted, limit, squeeze, outline, layout,
          fontPixels,          drawn};
  return &last;
}

}  // namespace

void DrawWorldText(Renderer::State& state, const View& view, const WorldText& text) {
  if (text.Text().empty()) return;
  const SceneObject& object = text.Object();
  const Vec3 scale = object.LossyScale();
  const float sy = std::abs(scale.y);
  const float wanted = text.Height() * sy * view.ppu;
  if (wanted < 1.0f) return;
  GlyphAtlas* glyphs = state.Glyphs();
  if (glyphs == nullptr) return;
  const int outline = std::max(0, static_cast<int>(std::lround(text.OutlineWidth())));
  const float limit = text.MaxWidth() * std::abs(scale.x) * view.ppu;
  const WorldText::LaidOut* line =
      LayOut(*glyphs, text, wanted, limit, std::abs(scale.x) / sy, outline);
  if (line == nullptr) return;
  const TextLayout& layout = *line->layout;

  // Layout pixels to world units around the object: scaled to the drawn size (times the pop's
  // draw scale), centred, y up.
  const float k = line->drawnSize / static_cast<float>(line->fontPixels) * text.DrawScale();
  const float kx = k * line->squeeze;
  const Vec2 centre = object.Position().xy();
  const float degrees = object.Rotation();
  const Vec2 halfBox = layout.size * 0.5f;
  auto toWorld = [&](float px, float py) {
    const Vec2 offset{(px - halfBox.x) * kx / view.ppu, (halfBox.y - py) * k / view.ppu};
    return view.Map(centre + Rotate(offset, degrees));
  };
  for (const TextLayout::Quad& q : layout.quads) {
    const QuadCorners corners{toWorld(q.rect.x, q.rect.y), toWorld(q.rect.x + q.rect.w, q.rect.y),
                              toWorld(q.rect.x + q.rect.w, q.rect.y + q.rect.h),
                              toWorld(q.rect.x, q.rect.y + q.rect.h)};
    state.batch.Add(q.page, corners, q.uv, q.outline ? text.OutlineColor() : text.GetColor());
  }
}

void DrawParticles(Renderer::State& state, const View& view, const ParticleEmitter& emitter) {
  const auto& particles = emitter.Particles();
  if (particles.empty()) return;
  const SpriteRef& sprite = emitter.GetSprite();
  // A particle keeps its sprite's proportions, its longer side as long as its size.
  Vec2 aspect{1.0f, 1.0f};
  AtlasRegion picture = state.atlas.White();  // plain squares without a sprite
  if (sprite != nullptr) {
    const float longer = std::max(sprite->pixelSize.x, sprite->pixelSize.y);
    aspect = {sprite->pixelSize.x / longer, sprite->pixelSize.y / longer};
    // One rasterisation for the whole effect, at the largest size a particle takes.
    const Vec2 sizes = emitter.SizeOverLifetime();
    const float largest = std::max(std::abs(sizes.x), std::abs(sizes.y));
    const AtlasRegion* rasterised =
        state.sprites.Get(sprite, std::max(1.0f, largest * view.ppu), false);
    if (rasterised == nullptr) return;
    picture = *rasterised;
  }
  for (const auto& p : particles) {
    const float size = emitter.SizeOf(p);
    if (size <= 0.0f) continue;
    const QuadCorners corners =
        WorldBox(view, p.position, {aspect.x * size * 0.5f, aspect.y * size * 0.5f}, 0.0f);
    if (OffScreen(view, corners)) continue;
    state.batch.Add(picture.page, corners, picture.uv, emitter.ColorOf(p), OpaqueMargin(picture));
  }
}

}  // namespace eng::render_detail
