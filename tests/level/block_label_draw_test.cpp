// The real block template drawn by the renderer: its hit-point label fits inside the block for
// every form the k rule writes, at every block size a row can have.
#include <SDL.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/content/content_loader.h"
#include "engine/core/scene.h"
#include "engine/platform/display.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_display.h"
#include "engine/render/world_text.h"
#include "src/level/block.h"
#include "tests/level/level_world.h"
#include "tests/support/inline_scene.h"

namespace {

using Tovani::Block;

constexpr int kWidth = 540;
constexpr int kHeight = 960;  // an orthographic size of 5: 96 pixels a unit

class BlockLabelDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    const eng::Result<> opened =
        display.Open({.headless = true, .width = kWidth, .height = kHeight, .title = "labels"});
    ASSERT_TRUE(opened) << opened.Error().Message();
    renderer = std::make_unique<eng::Renderer>(display.Renderer());
    world.GetEngine().AddSystem(*renderer);
    world.Load(R"({"objects": [{"name": "Main Camera", "tag": "MainCamera",
        "position": [0, 0, -10], "components": [
          {"type": "Camera", "orthographicSize": 5, "backgroundColor": "#000000"}]}]})");
    std::vector<eng::Error> errors;
    blockTemplate = loader.LoadTemplate("block", errors);
    ASSERT_NE(blockTemplate, nullptr) << ::testing::PrintToString(eng::Messages(errors));
  }
  void TearDown() override { world.GetEngine().RemoveSystem(*renderer); }

  // Columns of the frame in which some pixel of rows [y0, y1) is not the black background.
  std::vector<int> LitColumns(int y0, int y1) const {
    std::vector<Uint32> pixels(static_cast<std::size_t>(kWidth * (y1 - y0)));
    const SDL_Rect rows{0, y0, kWidth, y1 - y0};
    EXPECT_EQ(SDL_RenderReadPixels(display.Renderer(), &rows, SDL_PIXELFORMAT_ARGB8888,
                                   pixels.data(), kWidth * 4),
              0)
        << SDL_GetError();
    std::vector<int> columns;
    for (int x = 0; x < kWidth; ++x) {
      for (int y = 0; y < y1 - y0; ++y) {
        if ((pixels[static_cast<std::size_t>(y * kWidth + x)] & 0xFFFFFFu) != 0) {
          columns.push_back(x);
          break;
        }
      }
    }
    return columns;
  }

  eng::Display display;
  std::unique_ptr<eng::Renderer> renderer;
  level_test::LevelWorld world;
  eng::ContentLoader loader{eng::test::SourceContentRoot(), world.Registry()};
  eng::TemplateRef blockTemplate;
};

TEST_F(BlockLabelDraw, EveryLabelFitsItsBlockAtEveryRowWidth) {
  // Rows of five and six blocks on views 5.625 (phone) to 7.5 (tablet) units wide.
  const float sizes[] = {5.625f / 6.0f, 5.625f / 5.0f, 7.5f / 6.0f, 7.5f / 5.0f};
  // The widest texts of each length the k form writes, up to the 32-bit limit.
  const int hps[] = {888, 8888, 88888, 888888, 8888888, 88888888, 888888888, INT_MAX};
  for (const float size : sizes) {
    for (const int hp : hps) {
      Block& block = *world.GetScene().Clone(*blockTemplate).GetComponent<Block>();
      block.SetSize(size);
      block.SetPosition(0.0f, 0.0f);
      block.SetColorAndHP(hp);
      // Only the label is drawn, so whatever is lit is the label.
      block.Object().GetComponent<eng::SpriteDisplay>()->SetEnabled(false);
      world.Frame();
      const std::string text = block.Object().Child(0).GetComponent<eng::WorldText>()->Text();
      const std::vector<int> lit = LitColumns(kHeight / 2 - 96, kHeight / 2 + 96);
      world.GetScene().Destroy(block.Object());
      world.Frame();

      ASSERT_FALSE(lit.empty()) << text << " is drawn";
      const float blockPixels = size * 96.0f;
      const float left = kWidth / 2.0f - blockPixels / 2.0f;
      EXPECT_GE(static_cast<float>(lit.front()), left) << text << " in a block of " << size;
      EXPECT_LE(static_cast<float>(lit.back() + 1), left + blockPixels)
          << text << " in a block of " << size;
      // Short labels keep their full size: three digits take more than a third of the block.
      if (hp < 1000) {
        EXPECT_GT(static_cast<float>(lit.back() + 1 - lit.front()), blockPixels / 3) << text;
      }
    }
  }
}

}  // namespace
