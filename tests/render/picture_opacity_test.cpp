// How far in from its edges a picture is known to hide what is under it.
#include "engine/render/internal/picture_opacity.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace eng::render_detail {
namespace {

// A 10 x 8 ARGB picture, opaque but for the pixels listed, which get alpha 128.
SDL_Surface* Picture(const std::vector<SDL_Point>& seeThrough) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 10, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * s->pitch);
    for (int x = 0; x < s->w; ++x) row[x] = 0xFF336699u;
  }
  for (const SDL_Point& p : seeThrough) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                                 static_cast<std::ptrdiff_t>(p.y) * s->pitch);
    row[p.x] = 0x80336699u;
  }
  return s;
}

TEST(PictureOpacity, OnlyRasterisedEdgesMayShowThroughAnOpaquePicture) {
  struct Case {
    std::string what;
    std::vector<SDL_Point> seeThrough;
    int inset;
  };
  const std::vector<Case> cases = {
      {"every pixel opaque", {}, 0},
      // The half-covered pixel, and the one beside it that smooth sampling blends with it.
      {"a soft right column", {{9, 0}, {9, 4}, {9, 7}}, 2},
      {"a soft bottom row and corner", {{0, 7}, {5, 7}, {9, 7}}, 2},
      {"two soft columns on the left", {{0, 3}, {1, 3}}, 3},
      {"a see-through pixel inside", {{4, 4}}, -1},
  };
  for (const Case& c : cases) {
    SDL_Surface* picture = Picture(c.seeThrough);
    EXPECT_EQ(OpaqueInset(*picture), c.inset) << c.what;
    SDL_FreeSurface(picture);
  }
}

TEST(PictureOpacity, FormatsWithoutAlphaAreOpaqueAndPalettesAreNeverAssumedTo) {
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 24, SDL_PIXELFORMAT_RGB24);
  EXPECT_EQ(OpaqueInset(*rgb), 0);
  SDL_SetColorKey(rgb, SDL_TRUE, 0);
  EXPECT_EQ(OpaqueInset(*rgb), -1);  // keyed pixels are see-through
  SDL_FreeSurface(rgb);
  SDL_Surface* indexed = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 8, SDL_PIXELFORMAT_INDEX8);
  EXPECT_EQ(OpaqueInset(*indexed), -1);
  SDL_FreeSurface(indexed);
}

TEST(PictureOpacity, TheMarginIsTheInsetOverTheShorterSide) {
  AtlasRegion region;
  region.rect = {0, 0, 200, 50};
  EXPECT_LT(OpaqueMargin(region), 0.0f);  // not known opaque
  region.opaqueInset = 0;
  EXPECT_EQ(OpaqueMargin(region), 0.0f);
  region.opaqueInset = 2;
  EXPECT_FLOAT_EQ(OpaqueMargin(region), 2.0f / 50.0f);
  region.opaqueInset = 25;  // nothing left in the middle
  EXPECT_LT(OpaqueMargin(region), 0.0f);
}

}  // namespace
}  // namespace eng::render_detail
