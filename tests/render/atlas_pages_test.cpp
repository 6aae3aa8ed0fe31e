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
  // The size of the page texture a region lies on, and whether that is a full page.
  static SDL_Point PageSize(const AtlasRegion& region) {
    SDL_Point size{};
    SDL_QueryTexture(region.page, nullptr, nullptr, &size.x, &size.y);
    return size;
  }
  static bool IsFull(const AtlasRegion& region) {
    const SDL_Point size = PageSize(region);
    return size.x == 256 && size.y == 256;
  }

  Display display;
};

TEST_F(AtlasPagesTest, TheFirstPicturesGoOnASmallPageUntilAFullOneTakesOver) {
  AtlasPages pages(display.Renderer(), 256, SDL_ScaleModeLinear);
  const std::optional<AtlasRegion> first = Add(pages, 10, 10);
  ASSERT_TRUE(first);
  EXPECT_EQ(PageSize(*first).x, 128);  // half the width, a quarter of the height
  EXPECT_EQ(PageSize(*first).y, 64);
  EXPECT_FLOAT_EQ(first->uv.w, 10.0f / 128.0f);  // coordinates of the page it is on
  EXPECT_FLOAT_EQ(first->uv.h, 10.0f / 64.0f);
  EXPECT_EQ(pages.White().page, first->page);

  pages.AddFullPage();
  EXPECT_EQ(pages.PageCount(), 2);  // its picture keeps the small page
  pages.AddFullPage();
  EXPECT_EQ(pages.PageCount(), 2);  // once only
  const AtlasRegion white = pages.White();
  EXPECT_TRUE(IsFull(white));  // fills share the full page with what comes next
  const std::optional<AtlasRegion> next = Add(pages, 10, 10);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->page, white.page);  // room on the small page is not used any more

  pages.Release(*first);  // its last picture: the small page goes
  EXPECT_EQ(pages.PageCount(), 1);
  EXPECT_EQ(pages.White().page, white.page);
}

TEST_F(AtlasPagesTest, APictureTooBigForTheSmallPageStartsAFullOne) {
  // Too wide, or too tall, for the small page's 128 x 64 with the border round it.
  for (const SDL_Point size : {SDL_Point{130, 20}, SDL_Point{20, 63}}) {
    AtlasPages pages(display.Renderer(), 256, SDL_ScaleModeLinear);
    const std::optional<AtlasRegion> big = Add(pages, size.x, size.y);
    ASSERT_TRUE(big);
    EXPECT_TRUE(IsFull(*big)) << size.x << " x " << size.y;
    pages.AddFullPage();
    EXPECT_EQ(pages.PageCount(), 1);
  }
}

TEST_F(AtlasPagesTest, TheSmallPageFillsToItsEdgesBeforeAFullOneIsMade) {
  AtlasPages pages(display.Renderer(), 256, SDL_ScaleModeLinear);
  const std::optional<AtlasRegion> strip = Add(pages, 126, 62);  // its whole area, with borders
  ASSERT_TRUE(strip);
  EXPECT_FALSE(IsFull(*strip));
  EXPECT_EQ(strip->rect.x, 1);
  EXPECT_EQ(strip->rect.y, 1);
  const std::optional<AtlasRegion> next = Add(pages, 1, 1);  // no room left: a full page
  ASSERT_TRUE(next);
  EXPECT_TRUE(IsFull(*next));
  EXPECT_EQ(pages.PageCount(), 2);
}

}  // namespace
}  // namespace eng::test
