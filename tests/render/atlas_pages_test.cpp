// Atlas pages: the small first page, the full page that takes over from it, and the white texel
// that follows the pictures there.
#include "engine/render/internal/atlas_pages.h"

#include <gtest/gtest.h>

#include "engine/platform/display.h"

namespace eng::test {
namespace {

using render_detail::AtlasBorder;
using render_detail::AtlasPages;
using render_detail::AtlasRegion;

class AtlasPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display.Open({.headless = true, .width = 64, .height = 64}));
  }
  // A w x h opaque picture.
  std::optional<AtlasRegion> Add(AtlasPages& pages, int w, int h) {
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(picture, nullptr, 0xFF336699u);
    std::optional<AtlasRegion> region = pages.Add(picture, AtlasBorder::RepeatEdge);
    SDL_FreeSurface(picture);
    return region;
  }
  // The side of the page texture a region lies on.
  static int Side(const AtlasRegion& region) {
    int w = 0, h = 0;
    SDL_QueryTexture(region.page, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, h);
    return w;
  }

  Display display;
};

TEST_F(AtlasPagesTest, TheFirstPicturesGoOnASmallPageUntilAFullOneTakesOver) {
  AtlasPages pages(display.Renderer(), 256, SDL_ScaleModeLinear);
  const std::optional<AtlasRegion> first = Add(pages, 10, 10);
  ASSERT_TRUE(first);
  EXPECT_EQ(Side(*first), 128);
  EXPECT_FLOAT_EQ(first->uv.w, 10.0f / 128.0f);  // coordinates of the page it is on
  EXPECT_EQ(pages.White().page, first->page);

  pages.AddFullPage();
  EXPECT_EQ(pages.PageCount(), 2);  // its picture keeps the small page
  pages.AddFullPage();
  EXPECT_EQ(pages.PageCount(), 2);  // once only
  const AtlasRegion white = pages.White();
  EXPECT_EQ(Side(white), 256);  // fills share the full page with what comes next
  const std::optional<AtlasRegion> next = Add(pages, 10, 10);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->page, white.page);  // room on the small page is not used any more

  pages.Release(*first);  // its last picture: the small page goes
  EXPECT_EQ(pages.PageCount(), 1);
  EXPECT_EQ(pages.White().page, white.page);
}

TEST_F(AtlasPagesTest, APictureTooBigForTheSmallPageStartsAFullOne) {
  AtlasPages pages(display.Renderer(), 256, SDL_ScaleModeLinear);
  const std::optional<AtlasRegion> wide = Add(pages, 130, 60);
  ASSERT_TRUE(wide);
  EXPECT_EQ(Side(*wide), 256);
  pages.AddFullPage();
  EXPECT_EQ(pages.PageCount(), 1);
}

}  // namespace
}  // namespace eng::test
