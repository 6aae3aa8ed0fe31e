// World texts and text images: drawn where and how they should be, and rasterised only when
// something new is asked for.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/sprite_display.h"
#include "engine/render/world_text.h"
#include "tests/render/render_test_support.h"

namespace eng::test {
namespace {

class TextDraw : public HeadlessRender {
 protected:
  WorldText& AddText(std::string text, Vec3 position, float height = 1.0f) {
    WorldText* made = nullptr;
    Spawn(engine.GetScene(), "text", position, [&](SceneObject& o) {
      made = &o.AddComponent<WorldText>();
      made->SetText(std::move(text));
      made->SetHeight(height);
    });
    return *made;
  }
  // Pixels of the box that are brighter than the background in any channel.
  int LitPixels(int x0, int y0, int x1, int y1, Color match, int tolerance = 60) {
    int lit = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        if (Near(PixelAt(x, y), match, tolerance)) ++lit;
      }
    }
    return lit;
  }
};

TEST_F(TextDraw, ALabelIsCentredOnItsObjectInItsColourAndOutline) {
  WorldText& label = AddText("88", {0, 2, 0});  // centre (100, 120), 40 px font
  label.SetColor({255, 255, 0, 255});
  label.SetOutlineColor({255, 0, 0, 255});
  label.SetOutlineWidth(3);
  Frame();
  Save("text_label.png");
  const int yellowLeft = LitPixels(60, 95, 100, 145, {255, 255, 0});
  const int yellowRight = LitPixels(100, 95, 140, 145, {255, 255, 0});
  EXPECT_GT(yellowLeft, 100);
  EXPECT_NEAR(yellowLeft, yellowRight, yellowLeft / 5);  // centred sideways
  const int yellowTop = LitPixels(60, 95, 140, 120, {255, 255, 0});
  const int yellowBottom = LitPixels(60, 120, 140, 145, {255, 255, 0});
  EXPECT_NEAR(yellowTop, yellowBottom, yellowTop / 4);  // and up and down
  EXPECT_GT(LitPixels(60, 95, 140, 145, {255, 0, 0}), 100);
  EXPECT_EQ(LitPixels(0, 0, 200, 90, {255, 255, 0}), 0);
  EXPECT_EQ(LitPixels(0, 150, 200, 400, {255, 255, 0}), 0);
}

TEST_F(TextDraw, AnUnchangedLabelUploadsNothingAndSeenGlyphsAreReused) {
  WorldText& label = AddText("12", {0, 0, 0});
  label.SetOutlineWidth(2);
  Frame();
  EXPECT_GT(renderer->LastFrameStats().textureUploads, 0);
  Frame();
  EXPECT_EQ(renderer->LastFrameStats().textureUploads, 0);
  label.SetText("21");  // the same glyphs in another order
  Frame();
  EXPECT_EQ(renderer->LastFrameStats().textureUploads, 0);
  label.SetText("7");
  Frame();
  EXPECT_EQ(renderer->LastFrameStats().textureUploads, 2);  // its fill and its stroke
  label.SetHeight(0.5f);                                    // a new pixel size
  Frame();
  EXPECT_GT(renderer->LastFrameStats().textureUploads, 0);
}

// A line wider than its limit is drawn smaller to fit it; one within it keeps its size. The
// camera maps 40 pixels to a unit: the limit of 2 units is 80 pixels around x = 100.
TEST_F(TextDraw, ALineWiderThanItsLimitShrinksToItAndANarrowOneKeepsItsSize) {
  struct Case {
    const char* text;
    float maxWidth;
    int left;  // the lit columns must lie in [left, right)
    int right;
    int minHeight;  // and the lit rows span at least this many pixels
  };
  for (const Case& c : {Case{"8888888888", 2.0f, 60, 140, 5}, Case{"8", 2.0f, 60, 140, 25},
                        Case{"88888", 0.0f, 0, 200, 25}}) {
    SCOPED_TRACE(c.text);
    WorldText& label = AddText(c.text, {0, 0, 0});
    label.SetColor({255, 255, 0, 255});
    label.SetMaxWidth(c.maxWidth);
    Frame();
    int left = kWidth, right = 0, top = kHeight, bottom = 0;
    for (int y = 150; y < 250; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (!Near(PixelAt(x, y), {255, 255, 0}, 60)) continue;
        left = std::min(left, x);
        right = std::max(right, x + 1);
        top = std::min(top, y);
        bottom = std::max(bottom, y + 1);
      }
    }
    EXPECT_GE(left, c.left);
    EXPECT_LE(right, c.right);
    EXPECT_GE(bottom - top, c.minHeight);
    engine.GetScene().Destroy(label.Object());
    Frame();
  }
}

// A label laid out once is laid out again when its text, height, scale or limit changes, and a
// label that was out of the draw list long enough for its layout to be dropped finds a new one.
TEST_F(TextDraw, AKeptLayoutFollowsEveryChangeOfTextAndSize) {
  WorldText& label = AddText("8", {0, 0, 0});
  label.SetColor({255, 255, 0, 255});
  auto litWidth = [&] {
    Frame();
    int left = kWidth, right = 0;
    for (int y = 100; y < 300; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (!Near(PixelAt(x, y), {255, 255, 0}, 60)) continue;
        left = std::min(left, x);
        right = std::max(right, x + 1);
      }
    }
    return std::max(0, right - left);
  };
  const int one = litWidth();
  ASSERT_GT(one, 10);
  EXPECT_EQ(litWidth(), one);
  label.SetText("888");
  const int three = litWidth();
  EXPECT_GT(three, 2 * one);
  label.SetHeight(0.5f);
  EXPECT_LT(litWidth(), three * 3 / 4);
  label.SetHeight(1.0f);
  EXPECT_EQ(litWidth(), three);
  label.Object().SetLocalScale({0.5f, 1.0f, 1.0f});
  EXPECT_LT(litWidth(), three * 3 / 4);
  label.Object().SetLocalScale({1.0f, 1.0f, 1.0f});
  label.SetMaxWidth(1.0f);  // 40 pixels
  EXPECT_LE(litWidth(), 40);
  label.SetMaxWidth(0.0f);
  EXPECT_EQ(litWidth(), three);

  // Out of the draw list past the atlas's idle limit, while another text keeps the atlas busy.
  AddText("5", {0, 4, 0});
  label.SetEnabled(false);
  for (int i = 0; i < 610; ++i) Frame();
  label.SetEnabled(true);
  EXPECT_EQ(litWidth(), three);
}

TEST_F(TextDraw, ManyLabelsAndABlockGoOutInOneDrawCallInSortingOrder) {
  Spawn(engine.GetScene(), "block", {0, 0, 0}, [&](SceneObject& o) {
    auto& block = o.AddComponent<SpriteDisplay>();
    block.SetSprite(*LoadSprite(RenderFixture("blue_square.svg")));
    block.SetSortingOrder(1);
  });
  for (int i = 0; i < 10; ++i) AddText(std::to_string(i * 7), {-2.0f + 0.4f * i, -3, 0}, 0.3f);
  WorldText& onBlock = AddText("5", {0, 0, 0});
  onBlock.SetSortingOrder(2);
  Frame();
  // Texts before the block, the block, the text on it: glyphs and pictures share the atlas.
  EXPECT_EQ(renderer->LastFrameStats().drawCalls, 1);
  EXPECT_GT(LitPixels(80, 180, 120, 220, {255, 255, 255}), 30);
  onBlock.SetSortingOrder(0);  // now under the block
  Frame();
  EXPECT_EQ(renderer->LastFrameStats().drawCalls, 1);
  EXPECT_EQ(LitPixels(80, 180, 120, 220, {255, 255, 255}), 0);
}

TEST_F(TextDraw, TextImagesAreWhiteTintedAtDrawTimeAndCountOneUpload) {
  std::shared_ptr<TextImage> image = renderer->RenderText("GO", 40, {0, 0, 0, 255}, 0);
  ASSERT_NE(image->Texture(), nullptr);
  EXPECT_GT(image->Width(), 40);
  EXPECT_GE(image->Height(), 40);
  std::shared_ptr<TextImage> outlined = renderer->RenderText("GO", 40, {255, 0, 0, 255}, 4);
  EXPECT_EQ(outlined->Width(), image->Width() + 8);
  EXPECT_EQ(renderer->RenderText("", 40, {}, 0)->Texture(), nullptr);

  struct Overlay : System {
    Renderer* r;
    TextImage* text;
    void Draw(Engine&) override { r->DrawScreenText(*text, {10, 10}, {0, 255, 255, 255}, 2.0f); }
  } overlay;
  overlay.r = renderer.get();
  overlay.text = image.get();
  engine.AddSystem(overlay);
  Frame();
  Save("text_image.png");
  EXPECT_EQ(renderer->LastFrameStats().textureUploads, 2);  // made before the frame
  EXPECT_GT(LitPixels(10, 10, 10 + 2 * image->Width(), 10 + 2 * image->Height(), {0, 255, 255}),
            400);
  EXPECT_EQ(LitPixels(10 + 2 * image->Width() + 2, 0, 200, 120, {0, 255, 255}), 0);
  Frame();
  EXPECT_EQ(renderer->LastFrameStats().textureUploads, 0);
  engine.RemoveSystem(overlay);
}

// A pop draws the laid-out line larger about its centre, with no new glyphs and no new layout
// size: the number on a block can pop at every hit for free.
TEST_F(TextDraw, ADrawScalePopsTheLineAboutItsCentreWithoutNewGlyphs) {
  WorldText& label = AddText("88", {0, 0, 0});
  label.SetColor({255, 255, 0, 255});
  auto litColumns = [&] {
    int left = kWidth, right = 0;
    for (int y = 140; y < 260; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (!Near(PixelAt(x, y), {255, 255, 0}, 60)) continue;
        left = std::min(left, x);
        right = std::max(right, x + 1);
      }
    }
    return std::pair{left, right};
  };
  Frame();
  const auto [left, right] = litColumns();
  label.SetDrawScale(1.5f);
  Frame();
  EXPECT_EQ(renderer->LastFrameStats().textureUploads, 0);
  const auto [popLeft, popRight] = litColumns();
  EXPECT_NEAR(static_cast<float>(popRight - popLeft), 1.5f * static_cast<float>(right - left),
              4.0f);
  EXPECT_NEAR(popLeft + popRight, left + right, 3);  // about the same centre
  label.SetDrawScale(1.0f);
  Frame();
  EXPECT_EQ(litColumns(), (std::pair{left, right}));
}

}  // namespace
}  // namespace eng::test
