// Which quads the batch leaves out as hidden by an opaque quad drawn above them: only those
// wholly inside one that is opaque, axis-aligned and later; never one that could still show.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/internal/quad_batch.h"
#include "tests/render/render_test_support.h"

namespace eng::test {
namespace {

using render_detail::QuadBatch;
using render_detail::QuadCorners;
using render_detail::RectCorners;

constexpr SDL_FRect kWholeRegion{0.0f, 0.0f, 1.0f, 1.0f};
constexpr float kNoOpaquePart = -1.0f;

// Pixels of a quad's bounding box within the 200 x 400 field.
double FieldArea(const QuadCorners& q) {
  float minX = q[0].x, maxX = minX, minY = q[0].y, maxY = minY;
  for (const SDL_FPoint& p : q) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  const float w = std::min(maxX, 200.0f) - std::max(minX, 0.0f);
  const float h = std::min(maxY, 400.0f) - std::max(minY, 0.0f);
  return w > 0.0f && h > 0.0f ? static_cast<double>(w) * h : 0.0;
}

// The corners of `r` turned by `degrees` about its centre.
QuadCorners Turned(const SDL_FRect& r, float degrees) {
  const float a = degrees * 3.14159265f / 180.0f;
  const SDL_FPoint c{r.x + r.w / 2, r.y + r.h / 2};
  QuadCorners out = RectCorners(r);
  for (SDL_FPoint& p : out) {
    const float dx = p.x - c.x;
    const float dy = p.y - c.y;
    p = {c.x + dx * std::cos(a) - dy * std::sin(a), c.y + dx * std::sin(a) + dy * std::cos(a)};
  }
  return out;
}

// The corners of `r` listed as a quad turned a quarter shows its picture.
QuadCorners QuarterTurned(const SDL_FRect& r) {
  const QuadCorners c = RectCorners(r);
  return {c[3], c[0], c[1], c[2]};
}

class HiddenQuads : public HeadlessRender {
 protected:
  void SetUp() override {
    HeadlessRender::SetUp();
    picture = SDL_CreateTexture(display.Renderer(), SDL_PIXELFORMAT_ARGB8888,
                                SDL_TEXTUREACCESS_STATIC, 4, 4);
    ASSERT_NE(picture, nullptr) << SDL_GetError();
  }
  void TearDown() override { SDL_DestroyTexture(picture); }

  SDL_Texture* picture = nullptr;
};

TEST_F(HiddenQuads, OnlyAQuadWhollyInsideALaterOpaqueAxisAlignedOneIsLeftOut) {
  const SDL_FRect lower{50, 50, 40, 40};
  const SDL_FRect cover{40, 40, 100, 100};
  struct Case {
    std::string what;
    QuadCorners lower;
    QuadCorners upper;
    Color upperColor;
    bool textured;       // the upper quad shows a picture rather than a plain fill
    float opaqueMargin;  // of that picture
    bool upperFirst;     // the "upper" quad is drawn first, under the other
    bool hidden;
  };
  const Color solid{255, 255, 255, 255};
  const std::vector<Case> cases = {
      {"inside an opaque fill", RectCorners(lower), RectCorners(cover), solid, false, 0, false,
       true},
      {"inside an opaque picture", RectCorners(lower), RectCorners(cover), solid, true, 0, false,
       true},
      {"inside a picture not known opaque", RectCorners(lower), RectCorners(cover), solid, true,
       kNoOpaquePart, false, false},
      {"inside a fill a step short of opaque",
       RectCorners(lower),
       RectCorners(cover),
       {255, 255, 255, 254},
       false,
       0,
       false,
       false},
      {"on the cover's edge", RectCorners({40, 50, 40, 40}), RectCorners(cover), solid, false, 0,
       false, false},
      {"partly outside", RectCorners({120, 50, 40, 40}), RectCorners(cover), solid, false, 0, false,
       false},
      {"under the cover", RectCorners(lower), RectCorners(cover), solid, false, 0, true, false},
      {"inside its opaque middle", RectCorners({60, 60, 40, 40}), RectCorners(cover), solid, true,
       0.1f, false, true},
      {"inside its see-through margin", RectCorners({45, 60, 40, 40}), RectCorners(cover), solid,
       true, 0.1f, false, false},
      // Turned by 10 degrees, a 160 px square still spans the lower one, but is no rectangle
      // along the axes: it hides nothing.
      {"under a turned square", RectCorners(lower), Turned({-10, -10, 160, 160}, 10), solid, false,
       0, false, false},
      {"under a quarter-turned picture", RectCorners(lower), QuarterTurned(cover), solid, true, 0,
       false, true},
      {"a turned quad inside a cover", Turned(lower, 30), RectCorners({20, 20, 140, 140}), solid,
       false, 0, false, true},
      {"a turned quad reaching past a cover", Turned(lower, 45), RectCorners({45, 45, 50, 50}),
       solid, false, 0, false, false},
      {"the whole field under a backdrop past it", RectCorners({0, 0, 200, 400}),
       RectCorners({-3, -3, 206, 406}), solid, true, 0, false, true},
      {"the whole field under a fill of the field", RectCorners({0, 0, 200, 400}),
       RectCorners({0, 0, 200, 400}), solid, false, 0, false, true},
  };
  QuadBatch batch(display.Renderer());
  batch.SetBounds({200, 400});
  for (const Case& c : cases) {
    SDL_Texture* upperTexture = c.textured ? picture : nullptr;
    auto addUpper = [&] {
      batch.Add(upperTexture, c.upper, kWholeRegion, c.upperColor, c.opaqueMargin);
    };
    if (c.upperFirst) addUpper();
    batch.Add(picture, c.lower, kWholeRegion, {255, 0, 0, 255}, 0.0f);
    if (!c.upperFirst) addUpper();
    batch.Flush();
    const double expected = FieldArea(c.upper) + (c.hidden ? 0.0 : FieldArea(c.lower));
    EXPECT_NEAR(batch.TakeCoveredPixels(), expected, 1e-3) << c.what;
  }
}

// Hidden quads between two runs on one texture let the runs go out as one call.
TEST_F(HiddenQuads, LeavingQuadsOutNeverAddsADrawCall) {
  QuadBatch batch(display.Renderer());
  batch.SetBounds({200, 400});
  const Color solid{255, 255, 255, 255};
  batch.Add(picture, RectCorners({10, 10, 20, 20}), kWholeRegion, solid);
  batch.Add(nullptr, RectCorners({60, 60, 20, 20}), kWholeRegion, solid);  // hidden below
  batch.Add(picture, RectCorners({50, 50, 100, 100}), kWholeRegion, solid, 0.0f);
  batch.Flush();
  EXPECT_EQ(batch.TakeDrawCalls(), 1);
}

}  // namespace
}  // namespace eng::test
