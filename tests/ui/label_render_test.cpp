// Labels on a real renderer (SDL's offscreen driver): text is rasterised again only when it or
// its pixel size changes.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/platform/display.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace eng::test {
namespace {

class LabelRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const Result<> opened = display.Open({.headless = true, .width = 270, .height = 480});
        !opened) {
      GTEST_SKIP() << "no headless display: " << opened.Error().Message();
    }
    renderer = std::make_unique<Renderer>(display.Renderer());
    engine = std::make_unique<Engine>();
    engine->SetService<Renderer>(renderer.get());
    engine->AddSystem(ui);
    Scene& scene = engine->GetScene();
    canvasObject = &scene.CreateObject("Canvas");
    canvas = &canvasObject->AddComponent<Canvas>();
    SceneObject& text = scene.CreateObject("Score", canvasObject);
    text.AddComponent<RectTransform>().SetSizeDelta({600, 100});
    label = &text.AddComponent<Label>();
    label->SetText("12");
    SceneObject* batch[] = {canvasObject, &text};
    scene.Awaken(batch);
  }
  void TearDown() override { engine.reset(); }  // labels let go of their text before the renderer

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->RunFrame(1.0f / 60.0f);
  }

  Display display;
  std::unique_ptr<Renderer> renderer;
  UiSystem ui;
  std::unique_ptr<Engine> engine;
  SceneObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
  Label* label = nullptr;
};

TEST_F(LabelRenderTest, RendersAgainOnlyWhenTheTextOrItsPixelSizeChanges) {
  Frames(3);
  EXPECT_EQ(label->RenderCount(), 1);

  label->SetText("12");                               // the same text
  label->Object().SetLocalScale({1.5f, 1.5f, 1.0f});  // scaled by an animation: the image is reused
  Frames(2);
  EXPECT_EQ(label->RenderCount(), 1);

  label->SetText("13");
  Frames(2);
  EXPECT_EQ(label->RenderCount(), 2);

  // A canvas designed for half the size doubles every pixel size.
  canvas->SetReferenceResolution(canvas->ReferenceResolution() * 0.5f);
  Frames(2);
  EXPECT_EQ(label->RenderCount(), 3);
}

}  // namespace
}  // namespace eng::test
