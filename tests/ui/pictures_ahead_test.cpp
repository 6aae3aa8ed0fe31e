// PicturesAhead: the pictures of a hidden panel are made ahead at the sizes the panel shows them,
// so the frame that opens it takes them all, and that frame looks as it does without them.
#include "engine/ui/pictures_ahead.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/platform/display.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace eng::test {
namespace {

constexpr int kWidth = 270;
constexpr int kHeight = 480;

SpriteRef Art(const char* name) {
  return *LoadSprite(std::filesystem::path(SKYVOLLEY_SOURCE_DIR) / "tests/fixtures/render" / name);
}

struct Shown {
  int madeAhead = -1;  // of the frame that opened the panel
  int madeAheadBefore = 0;
  std::vector<std::uint32_t> pixels;  // that frame's
};

enum class Hide { Inactive, Transparent };

// A canvas over a panel that stays hidden until `showAtFrame`: a plate with an icon on it, at
// `hiddenScale` while hidden and at its full size once shown (a pop-in that ends there), hidden
// by being inactive or by transparent colours. With `ahead` the canvas has a PicturesAhead for
// the panel, which asks from half a second on.
Shown ShowPanel(bool ahead, int showAtFrame, float hiddenScale, Hide hide = Hide::Inactive) {
  Display display;
  EXPECT_TRUE(display.Open({.headless = true, .width = kWidth, .height = kHeight}));
  auto renderer = std::make_unique<Renderer>(display.Renderer());
  UiSystem ui;
  auto engine = std::make_unique<Engine>();
  engine->SetService<Renderer>(renderer.get());
  engine->AddSystem(*renderer);
  engine->AddSystem(ui);
  Scene& scene = engine->GetScene();
  SceneObject& canvas = scene.CreateObject("canvas");
  canvas.AddComponent<Canvas>();
  const auto box = [&](const char* name, SceneObject& parent, Vec2 at, Vec2 size,
                       const char* art) -> SceneObject& {
    SceneObject& o = scene.CreateObject(name, &parent);
    auto& rt = o.AddComponent<RectTransform>();
    rt.SetAnchoredPosition(at);
    rt.SetSizeDelta(size);
    o.AddComponent<Image>().SetSprite(Art(art));
    return o;
  };
  box("shown", canvas, {0, 500}, {300, 300}, "white_square.svg");
  SceneObject& panel = box("panel", canvas, {0, -200}, {700, 500}, "blue_square.svg");
  SceneObject& icon = box("icon", panel, {120, 40}, {400, 160}, "red_wide.svg");
  const auto colour = [&](Color c) {
    for (SceneObject* o : {&panel, &icon}) o->GetComponent<Image>()->SetColor(c);
  };
  if (ahead) {
    auto& pictures = canvas.AddComponent<PicturesAhead>();
    pictures.SetObjects({Ref<SceneObject>(&panel)});
    pictures.SetAfter(0.5f);
  }
  panel.SetLocalScale({hiddenScale, hiddenScale, 1.0f});
  if (hide == Hide::Inactive) panel.SetActive(false);
  if (hide == Hide::Transparent) colour({255, 255, 255, 0});
  std::vector<SceneObject*> all = scene.Objects();
  scene.Awaken(all);
  Shown out;
  for (int frame = 0; frame < showAtFrame; ++frame) {
    engine->RunFrame(1.0f / 60.0f);
    out.madeAheadBefore += renderer->LastFrameStats().picturesMadeAhead;
  }
  panel.SetLocalScale({1.0f, 1.0f, 1.0f});
  panel.SetActive(true);
  colour({255, 255, 255, 255});
  engine->RunFrame(1.0f / 60.0f);
  out.madeAhead = renderer->LastFrameStats().picturesMadeAhead;
  out.pixels.resize(static_cast<std::size_t>(kWidth) * kHeight);
  EXPECT_EQ(SDL_RenderReadPixels(display.Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                 out.pixels.data(), kWidth * 4),
            0)
      << SDL_GetError();
  engine.reset();
  return out;
}

TEST(PicturesAhead, TheFrameThatOpensAHiddenPanelTakesItsPicturesMadeAhead) {
  {
    Display probe;
    if (const Result<> opened = probe.Open({.headless = true}); !opened) {
      GTEST_SKIP() << "no headless display: " << opened.Error().Message();
    }
  }
  const struct {
    const char* what;
    int showAtFrame;
    float hiddenScale;
    int madeAhead;
    Hide hide = Hide::Inactive;
  } cases[] = {
      {"shown a second in", 60, 1.0f, 2},
      {"hidden by its colours", 60, 1.0f, 2, Hide::Transparent},
      // The pop-in's first scale is undone, as the frame drawing it at that scale undoes it.
      {"hidden at a pop-in's first scale", 60, 0.7f, 2},
      // Asked again every frame: not let go as pixels nobody asks for are, after 600 frames.
      {"shown after a long run", 700, 1.0f, 2},
      {"shown before it asks", 20, 1.0f, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Shown with = ShowPanel(true, c.showAtFrame, c.hiddenScale, c.hide);
    const Shown without = ShowPanel(false, c.showAtFrame, c.hiddenScale, c.hide);
    EXPECT_EQ(with.madeAhead, c.madeAhead);
    EXPECT_EQ(with.madeAheadBefore, 0);  // nothing drawn took them early
    EXPECT_EQ(without.madeAhead, 0);
    EXPECT_TRUE(with.pixels == without.pixels) << "the opening frame looks otherwise";
  }
}

}  // namespace
}  // namespace eng::test
