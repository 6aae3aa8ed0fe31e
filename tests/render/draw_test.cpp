// Pixel probes of drawn frames: where sprites land, their tint, their order, the camera's view,
// the screen-space calls, and what a frame costs in draw calls and uploads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/render/sprite_display.h"
#include "tests/render/render_test_support.h"
#include "tests/support/scoped_temp_dir.h"

namespace eng::test {
namespace {

// 200 x 400 pixels, orthographic size 5: 40 pixels per unit, the origin at (100, 200).
class Draw : public HeadlessRender {
 protected:
  SpriteDisplay& AddSprite(const std::string& file, Vec3 position, int order = 0,
                           Color color = {}) {
    SpriteDisplay* made = nullptr;
    Spawn(engine.GetScene(), file, position, [&](SceneObject& o) {
      made = &o.AddComponent<SpriteDisplay>();
      made->SetSprite(*LoadSprite(RenderFixture(file)));
      made->SetSortingOrder(order);
      made->SetColor(color);
    });
    return *made;
  }
};

TEST_F(Draw, SpriteCoversItsWorldRectangleThroughTheCamera) {
  AddSprite("white_square.svg", {1, 2, 0});
  AddSprite("red_wide.svg", {-1, -2, 0});  // 2 x 1 units
  Frame();
  Save("draw_positions.png");
  // White square: x 120..160, y 100..140.
  EXPECT_TRUE(Near(PixelAt(140, 120), {255, 255, 255}));
  EXPECT_TRUE(Near(PixelAt(122, 102), {255, 255, 255}));
  EXPECT_TRUE(Near(PixelAt(157, 137), {255, 255, 255}));
  EXPECT_TRUE(Near(PixelAt(117, 120), {0, 0, 0}));
  EXPECT_TRUE(Near(PixelAt(163, 120), {0, 0, 0}));
  EXPECT_TRUE(Near(PixelAt(140, 97), {0, 0, 0}));
  EXPECT_TRUE(Near(PixelAt(140, 143), {0, 0, 0}));
  // Red 2 x 1 sprite: x 20..100, y 260..300.
  EXPECT_TRUE(Near(PixelAt(22, 280), {255, 0, 0}));
  EXPECT_TRUE(Near(PixelAt(97, 262), {255, 0, 0}));
  EXPECT_TRUE(Near(PixelAt(103, 280), {0, 0, 0}));
  EXPECT_TRUE(Near(PixelAt(60, 257), {0, 0, 0}));
}

TEST_F(Draw, ObjectScaleAndRotationShapeTheQuadButNotTheBounds) {
  SpriteDisplay& wide = AddSprite("red_wide.svg", {0, 0, 0});
  wide.Object().SetLocalScale({0.5f, 2.0f, 1.0f});  // 1 x 2 units
  wide.Object().SetLocalRotation(90.0f);            // lies as 2 x 1 again
  Frame();
  EXPECT_EQ(wide.Bounds(), (Vec2{2.0f, 1.0f}));
  EXPECT_TRUE(Near(PixelAt(100 - 37, 200), {255, 0, 0}));
  EXPECT_TRUE(Near(PixelAt(100 + 37, 200), {255, 0, 0}));
  EXPECT_TRUE(Near(PixelAt(100, 200 - 25), {0, 0, 0}));
}

TEST_F(Draw, ColorTintsTheSprite) {
  AddSprite("white_square.svg", {0, 0, 0}, 0, {255, 128, 0, 255});
  SpriteDisplay& half = AddSprite("white_square.svg", {-1.5f, 0, 0}, 0, {0, 0, 255, 128});
  Frame();
  EXPECT_TRUE(Near(PixelAt(100, 200), {255, 128, 0}));
  EXPECT_TRUE(Near(PixelAt(40, 200), {0, 0, 128}));  // half transparent over black
  half.SetColor({0, 255, 0, 255});
  Frame();
  EXPECT_TRUE(Near(PixelAt(40, 200), {0, 255, 0}));
}

TEST_F(Draw, HigherSortingOrderDrawsOnTopWhateverTheCreationOrder) {
  AddSprite("blue_square.svg", {0, 0, 0}, 2);
  AddSprite("red_wide.svg", {0, 0, 0}, 1);
  AddSprite("white_square.svg", {0.5f, 0, 0}, 1);  // same order: the later one is on top
  Frame();
  Save("draw_sorting.png");
  EXPECT_TRUE(Near(PixelAt(100, 200), {0, 0, 255}));      // blue over both
  EXPECT_TRUE(Near(PixelAt(135, 200), {255, 255, 255}));  // white over red
  EXPECT_TRUE(Near(PixelAt(65, 200), {255, 0, 0}));
}

TEST_F(Draw, InactiveObjectsAndDisabledDisplaysAreNotDrawn) {
  SpriteDisplay& hidden = AddSprite("white_square.svg", {0, 0, 0});
  SpriteDisplay& disabled = AddSprite("white_square.svg", {0, 2, 0});
  hidden.Object().SetActive(false);
  disabled.SetEnabled(false);
  Frame();
  EXPECT_TRUE(Near(PixelAt(100, 200), {0, 0, 0}));
  EXPECT_TRUE(Near(PixelAt(100, 120), {0, 0, 0}));
}

TEST_F(Draw, CameraSizePositionAndBackgroundSetTheView) {
  AddSprite("white_square.svg", {3, 1, 0});
  camera->SetOrthographicSize(2.5f);  // 80 px per unit
  camera->SetBackgroundColor({10, 20, 30, 255});
  camera->Object().SetPosition({3, 0, -10});
  Frame();
  Save("draw_camera.png");
  EXPECT_EQ(camera->ViewSize(), (Vec2{2.5f, 5.0f}));
  // The square spans x 60..140, y 80..160.
  EXPECT_TRUE(Near(PixelAt(100, 120), {255, 255, 255}));
  EXPECT_TRUE(Near(PixelAt(63, 83), {255, 255, 255}));
  EXPECT_TRUE(Near(PixelAt(100, 165), {10, 20, 30}));
  EXPECT_TRUE(Near(PixelAt(55, 120), {10, 20, 30}));
  const Vec2 screen = camera->WorldToScreen({3, 1, 0});
  EXPECT_FLOAT_EQ(screen.x, 100.0f);
  EXPECT_FLOAT_EQ(screen.y, 120.0f);
}

TEST_F(Draw, TheTaggedCameraIsTheMainOneEvenWhenCreatedLater) {
  camera->Object().SetTag("Untagged");
  Camera* second = nullptr;
  Spawn(engine.GetScene(), "second", {0, 0, -10}, [&](SceneObject& o) {
    o.SetTag("MainCamera");
    second = &o.AddComponent<Camera>();
    second->SetBackgroundColor({200, 0, 200, 255});
  });
  EXPECT_EQ(Camera::Main(engine.GetScene()), second);
  Frame();
  EXPECT_TRUE(Near(PixelAt(5, 5), {200, 0, 200}));
  second->Object().SetActive(false);
  EXPECT_EQ(Camera::Main(engine.GetScene()), camera);
}

TEST_F(Draw, PicturesOnTheAtlasShareADrawCallAcrossSortingOrders) {
  for (int i = 0; i < 20; ++i) AddSprite("white_square.svg", {-2.0f + 0.2f * i, 0, 0});
  for (int i = 0; i < 5; ++i) AddSprite("blue_square.svg", {-2.0f + 0.5f * i, 2, 0});
  for (int i = 0; i < 5; ++i) AddSprite("white_square.svg", {-2.0f + 0.5f * i, -2, 1});
  Frame();
  EXPECT_EQ(renderer->LastFrameStats().drawCalls, 1);
  EXPECT_EQ(renderer->LastFrameStats().textureUploads, 2);
  Frame();
  EXPECT_EQ(renderer->LastFrameStats().drawCalls, 1);
  EXPECT_EQ(renderer->LastFrameStats().textureUploads, 0);
  // Nearest-pixel sampling is a texture's setting: such a picture lies on a page of its own.
  SpriteDisplay& sharp = AddSprite("blue_square.svg", {0, 1, 0});
  sharp.SetPointFilter(true);
  Frame();
  EXPECT_EQ(renderer->LastFrameStats().drawCalls, 2);
}

TEST_F(Draw, SvgsAreRasterisedAgainOnlyWhenTheirDrawnSizeLeavesItsBucket) {
  SpriteDisplay& square = AddSprite("white_square.svg", {0, 0, 0});
  Frame();
  ASSERT_EQ(renderer->LastFrameStats().textureUploads, 1);
  square.Object().SetLocalScale({1.02f, 1.02f, 1});  // 40.8 px: same bucket as 40
  Frame();
  EXPECT_EQ(renderer->LastFrameStats().textureUploads, 0);
  square.Object().SetLocalScale({3, 3, 1});
  Frame();
  EXPECT_EQ(renderer->LastFrameStats().textureUploads, 1);
  square.Object().SetLocalScale({1, 1, 1});  // back to a size already rasterised
  Frame();
  EXPECT_EQ(renderer->LastFrameStats().textureUploads, 0);
  // At the bigger size the square is sharp to its edge, not a blown-up small texture.
  square.Object().SetLocalScale({3, 3, 1});
  Frame();
  EXPECT_TRUE(Near(PixelAt(100 - 59, 200), {255, 255, 255}));
}

TEST_F(Draw, PicturesFirstMetInOneFrameEachDrawTheirOwnPixels) {
  // Rasterised side by side on workers, each lands in its own place before the frame is sent.
  const struct {
    const char* file;
    Vec3 position;
    Color expected;
  } cases[] = {{"white_square.svg", {-1.5f, 3, 0}, {255, 255, 255}},
               {"blue_square.svg", {1.5f, 3, 0}, {0, 0, 255}},
               {"red_wide.svg", {0, 0, 0}, {255, 0, 0}},
               {"green_4x2.png", {0, -3, 0}, {0, 200, 0}}};
  for (const auto& c : cases) {
    SpriteDisplay& d = AddSprite(c.file, c.position);
    if (std::string(c.file).ends_with(".png")) d.Object().SetLocalScale({50, 50, 1});
  }
  Frame();
  EXPECT_EQ(renderer->LastFrameStats().textureUploads, 4);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const int x = static_cast<int>(100 + c.position.x * 40);
    const int y = static_cast<int>(200 - c.position.y * 40);
    EXPECT_TRUE(Near(PixelAt(x, y), c.expected));
  }
}

TEST_F(Draw, APictureWhoseFileCannotBeRasterisedDrawsNothing) {
  ScopedTempDir dir;
  const std::filesystem::path file = dir.Path() / "spoilt.svg";
  std::filesystem::copy_file(RenderFixture("white_square.svg"), file);
  SpriteRef sprite = *LoadSprite(file);
  ASSERT_NE(sprite, nullptr);
  std::ofstream(file, std::ios::trunc) << "<svg width='100' height='100'><path d='";
  std::filesystem::remove(file);  // gone by the time it is drawn
  Spawn(engine.GetScene(), "spoilt", {0, 0, 0},
        [&](SceneObject& o) { o.AddComponent<SpriteDisplay>().SetSprite(sprite); });
  for (int frame = 0; frame < 2; ++frame) {
    Frame();
    EXPECT_TRUE(Near(PixelAt(100, 200), {0, 0, 0})) << "frame " << frame;
  }
  ClearSpriteCache();
}

TEST_F(Draw, AScreenPictureKeepsOnePictureWhileItsScaleAnimates) {
  struct Pulse : System {
    Renderer* r;
    float scale = 0.7f;
    SpriteRef blue = *LoadSprite(RenderFixture("blue_square.svg"));
    void Draw(Engine&) override {
      const float side = 100.0f * scale;
      r->DrawScreenSprite(blue, {100 - side / 2, 200 - side / 2, side, side}, {255, 255, 255, 255},
                          scale);
    }
  } pulse;
  pulse.r = renderer.get();
  engine.AddSystem(pulse);
  Frame();
  EXPECT_EQ(renderer->LastFrameStats().textureUploads, 1);
  for (float scale : {0.8f, 0.9f, 1.0f, 1.05f}) {
    pulse.scale = scale;
    Frame();
    EXPECT_EQ(renderer->LastFrameStats().textureUploads, 0) << "at scale " << scale;
    EXPECT_TRUE(Near(PixelAt(100, 200), {0, 0, 255}));
  }
  engine.RemoveSystem(pulse);
}

TEST_F(Draw, PngSpritesDrawAtTheirOwnPixels) {
  SpriteDisplay& green = AddSprite("green_4x2.png", {0, 0, 0});  // 0.04 x 0.02 units
  green.SetPointFilter(true);
  green.Object().SetLocalScale({50, 50, 1});  // 2 x 1 units: 80 x 40 px
  Frame();
  EXPECT_TRUE(Near(PixelAt(100 - 38, 200 - 18), {0, 200, 0}));
  EXPECT_TRUE(Near(PixelAt(100 + 42, 200), {0, 0, 0}));
}

TEST_F(Draw, ScreenSpaceCallsDrawOverTheWorldInCallOrder) {
  AddSprite("white_square.svg", {0, 0, 0});
  struct Overlay : System {
    Renderer* r;
    SpriteRef blue = *LoadSprite(RenderFixture("blue_square.svg"));
    void Draw(Engine&) override {
      r->FillScreenRect({90, 190, 60, 20}, {0, 255, 0, 255});
      r->DrawScreenSprite(blue, {130, 180, 40, 40}, {255, 255, 255, 255});
      r->FillScreenRect({0, 0, 20, 20}, {255, 0, 0, 128});
    }
  } overlay;
  overlay.r = renderer.get();
  engine.AddSystem(overlay);
  Frame();
  Save("draw_screen_space.png");
  EXPECT_EQ(renderer->ScreenSize(), (Vec2{200, 400}));
  EXPECT_TRUE(Near(PixelAt(95, 200), {0, 255, 0}));   // over the world's white square
  EXPECT_TRUE(Near(PixelAt(140, 200), {0, 0, 255}));  // the later call covers the fill
  EXPECT_TRUE(Near(PixelAt(10, 10), {128, 0, 0}));
  // World and screen quads all lie on the atlas: one call, never a flush per element.
  EXPECT_EQ(renderer->LastFrameStats().drawCalls, 1);
  engine.RemoveSystem(overlay);
}

// A shake moves the picture, never the camera: the world's logic keeps its view while the
// frame shows it jolted, and the frame is still again once the shake has run out.
TEST_F(Draw, AShakeJoltsTheDrawnViewAndLeavesTheCameraWhereItIs) {
  AddSprite("white_square.svg", {0, 0, 0});  // x 80..120 at rest
  auto leftEdge = [&] {
    for (int x = 0; x < kWidth; ++x) {
      if (Near(PixelAt(x, 200), {255, 255, 255})) return x;
    }
    return -1;
  };
  Frame();
  const int still = leftEdge();
  const Vec3 eye = camera->Object().Position();
  camera->Shake(0.5f, 0.3f);  // up to 20 pixels
  int most = 0;
  for (int i = 0; i < 12; ++i) {
    Frame();
    most = std::max(most, std::abs(leftEdge() - still));
    EXPECT_EQ(camera->Object().Position(), eye);
  }
  EXPECT_GE(most, 4);
  EXPECT_LE(most, 21);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(leftEdge(), still);
  EXPECT_EQ(camera->ShakeOffset(), (Vec2{}));
}

// A fully transparent sprite (a hit flash at rest) costs nothing to draw.
TEST_F(Draw, AFullyTransparentSpriteDrawsNothing) {
  SpriteDisplay& flash = AddSprite("white_square.svg", {0, 0, 0}, 0, {255, 255, 255, 0});
  Frame();
  EXPECT_EQ(renderer->LastFrameStats().drawCalls, 0);
  flash.SetColor({255, 255, 255, 255});
  Frame();
  EXPECT_EQ(renderer->LastFrameStats().drawCalls, 1);
  EXPECT_TRUE(Near(PixelAt(100, 200), {255, 255, 255}));
}

// The first frame readies the drawing pipeline with a pixel of the field's own colour, which
// leaves nothing to see; a frame that shows only the clear colour counts no draw call.
TEST_F(Draw, TheFirstFrameLooksLikeItsClearColourAlone) {
  camera->SetBackgroundColor({10, 200, 30, 255});
  Frame();
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{100, 200}}) {
    EXPECT_TRUE(Near(PixelAt(x, y), {10, 200, 30}, 0)) << x << ", " << y;
  }
  EXPECT_EQ(renderer->LastFrameStats().drawCalls, 0);
}

// The overdraw count: the clear, then each quad by the part of its box on the field; a fully
// transparent quad (an invisible touch area) is not drawn and not counted.
TEST_F(Draw, TheFrameCountsHowManyTimesItCoversTheFieldAndSkipsInvisibleQuads) {
  struct Overlay : System {
    Renderer* r;
    void Draw(Engine&) override {
      r->FillScreenRect({0, 0, 200, 400}, {255, 255, 255, 0});    // invisible
      r->FillScreenRect({0, 0, 200, 200}, {0, 255, 0, 255});      // half the field
      r->FillScreenRect({100, 300, 200, 200}, {0, 0, 255, 255});  // a quarter of it on it
    }
  } overlay;
  overlay.r = renderer.get();
  engine.AddSystem(overlay);
  Frame();
  EXPECT_NEAR(renderer->LastFrameStats().fieldsCovered, 1.0 + 0.5 + 0.125, 1e-6);
  EXPECT_TRUE(Near(PixelAt(50, 350), {0, 0, 0}));  // the invisible quad left the clear alone
  engine.RemoveSystem(overlay);
  Frame();
  EXPECT_NEAR(renderer->LastFrameStats().fieldsCovered, 1.0, 1e-6);
}

// An opaque picture over the whole field hides the clear and the sprite under it once its
// pixels are known (the frame that rasterises it draws everything); every pixel still shows it.
// A step short of opaque, both come back.
TEST_F(Draw, AnOpaqueBackdropHidesTheClearAndWhatLiesUnderIt) {
  AddSprite("red_wide.svg", {0, 0, 0});                                  // 80 x 40 px
  SpriteDisplay& backdrop = AddSprite("blue_square.svg", {0, 0, 0}, 1);  // 1 unit: 40 px
  backdrop.Object().SetLocalScale({6, 11, 1});                           // 240 x 440 px
  const double redShare = 80.0 * 40.0 / (200.0 * 400.0);
  Frame();
  EXPECT_NEAR(renderer->LastFrameStats().fieldsCovered, 1.0 + redShare + 1.0, 1e-6);
  Frame();
  EXPECT_NEAR(renderer->LastFrameStats().fieldsCovered, 1.0, 1e-6);
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{100, 200}, std::pair{199, 399}}) {
    EXPECT_TRUE(Near(PixelAt(x, y), {0, 0, 255}, 0)) << x << ", " << y;
  }
  backdrop.SetColor({255, 255, 255, 254});
  Frame();
  EXPECT_NEAR(renderer->LastFrameStats().fieldsCovered, 1.0 + redShare + 1.0, 1e-6);
}

}  // namespace
}  // namespace eng::test
