// The shared atlas draws what a texture per picture drew: a frame of world sprites (opaque edges,
// scaled, turned, nearest-pixel, a PNG), outlined world text, particles and a UI of pictures,
// fills and outlined labels, compared with tests/fixtures/render/atlas_reference.png, the same
// frame drawn when every picture and label had a texture of its own.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/platform/display.h"
#include "engine/render/camera.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_display.h"
#include "engine/render/world_text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace eng::test {
namespace {

std::filesystem::path Fixture(const std::string& name) {
  return std::filesystem::path(SKYVOLLEY_SOURCE_DIR) / "tests/fixtures/render" / name;
}

struct Difference {
  double mean = 0.0;       // mean absolute difference per channel, 0..255
  double overShare = 0.0;  // share of pixels with a channel off by more than 24
  bool sameSize = false;
};

Difference Compare(const std::filesystem::path& a, const std::filesystem::path& b) {
  Difference d;
  SDL_Surface* loadedA = IMG_Load(a.string().c_str());
  SDL_Surface* loadedB = IMG_Load(b.string().c_str());
  SDL_Surface* x =
      loadedA ? SDL_ConvertSurfaceFormat(loadedA, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
  SDL_Surface* y =
      loadedB ? SDL_ConvertSurfaceFormat(loadedB, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
  if (x != nullptr && y != nullptr && x->w == y->w && x->h == y->h) {
    d.sameSize = true;
    double sum = 0.0;
    long over = 0;
    for (int row = 0; row < x->h; ++row) {
      const auto* p = static_cast<const Uint8*>(x->pixels) + row * x->pitch;
      const auto* q = static_cast<const Uint8*>(y->pixels) + row * y->pitch;
      for (int col = 0; col < x->w; ++col) {
        int most = 0;
        for (int c = 0; c < 3; ++c) {
          const int off = std::abs(p[col * 4 + c] - q[col * 4 + c]);
          sum += off;
          most = std::max(most, off);
        }
        over += most > 24 ? 1 : 0;
      }
    }
    const double pixels = static_cast<double>(x->w) * x->h;
    d.mean = sum / pixels / 3.0;
    d.overShare = static_cast<double>(over) / pixels;
  }
  for (SDL_Surface* s : {loadedA, loadedB, x, y}) SDL_FreeSurface(s);
  return d;
}

template <class Build>
SceneObject& Make(Scene& scene, const std::string& name, Vec3 at, Build build,
                  SceneObject* parent = nullptr) {
  SceneObject& o = scene.CreateObject(name, parent);
  o.SetLocalPosition(at);
  build(o);
  return o;
}

TEST(AtlasPixels, AFrameLooksAsItDidWithATexturePerPicture) {
  Display display;
  if (const Result<> opened = display.Open({.headless = true, .width = 270, .height = 480});
      !opened) {
    GTEST_SKIP() << "no headless display: " << opened.Error().Message();
  }
  auto renderer = std::make_unique<Renderer>(display.Renderer());
  UiSystem ui;
  auto engine = std::make_unique<Engine>();
  engine->SetService<Renderer>(renderer.get());
  engine->AddSystem(*renderer);
  engine->AddSystem(ui);
  Scene& scene = engine->GetScene();
  const auto art = [](const char* file) { return *LoadSprite(Fixture(file)); };

  Make(scene, "camera", {0, 0, -10}, [](SceneObject& o) {
    o.SetTag("MainCamera");
    o.AddComponent<Camera>().SetBackgroundColor({40, 60, 90, 255});
  });
  Make(scene, "square", {-1.2f, 2.5f, 0}, [&](SceneObject& o) {
    o.SetLocalScale({2.7f, 2.7f, 1});  // opaque to its edges, magnified
    o.AddComponent<SpriteDisplay>().SetSprite(art("white_square.svg"));
  });
  Make(scene, "turned", {1.1f, 2.4f, 0}, [&](SceneObject& o) {
    o.SetLocalScale({1.6f, 1.6f, 1});
    o.SetLocalRotation(30.0f);
    auto& s = o.AddComponent<SpriteDisplay>();
    s.SetSprite(art("blue_square.svg"));
    s.SetColor({255, 200, 120, 220});
  });
  Make(scene, "wide", {0.0f, 0.8f, 0}, [&](SceneObject& o) {
    o.SetLocalScale({1.3f, 0.9f, 1});
    auto& s = o.AddComponent<SpriteDisplay>();
    s.SetSprite(art("red_wide.svg"));
    s.SetPointFilter(true);
  });
  Make(scene, "stroke", {1.5f, 0.4f, 0},
       [&](SceneObject& o) { o.AddComponent<SpriteDisplay>().SetSprite(art("stroke_first.svg")); });
  Make(scene, "png", {-1.6f, 0.3f, 0}, [&](SceneObject& o) {
    o.SetLocalScale({25, 25, 1});
    auto& s = o.AddComponent<SpriteDisplay>();
    s.SetSprite(art("green_4x2.png"));
    s.SetPointFilter(true);
  });
  Make(scene, "number", {0.0f, -0.4f, 0}, [&](SceneObject& o) {
    auto& t = o.AddComponent<WorldText>();
    t.SetText("1,234");
    t.SetHeight(0.6f);
    t.SetOutlineWidth(2);
    t.SetColor({255, 230, 120, 255});
    t.SetSortingOrder(2);
  });
  Make(scene, "sparks", {0.0f, -1.4f, 0}, [&](SceneObject& o) {
    auto& p = o.AddComponent<ParticleEmitter>();
    p.SetSpeed({0.0f, 0.0f});
    p.SetSize({0.5f, 0.5f});
    p.SetLifetime({10.0f, 10.0f});
    p.SetColors({255, 128, 0, 255}, {255, 128, 0, 255});
    p.SetEmitOnStart(1);
  });

  SceneObject& canvasObject =
      Make(scene, "canvas", {}, [](SceneObject& o) { o.AddComponent<Canvas>(); });
  const auto element = [&](const char* name, Vec2 position, Vec2 size, auto add) {
    Make(
        scene, name, {},
        [&](SceneObject& o) {
          auto& rt = o.AddComponent<RectTransform>();
          rt.SetAnchoredPosition(position);
          rt.SetSizeDelta(size);
          add(o);
        },
        &canvasObject);
  };
  element("panel", {0, -600}, {900, 360}, [](SceneObject& o) {
    o.AddComponent<Image>().SetColor({20, 24, 40, 200});
  });
  element("badge", {-300, -600}, {240, 240},
          [&](SceneObject& o) { o.AddComponent<Image>().SetSprite(art("blue_square.svg")); });
  element("title", {120, -560}, {600, 120}, [](SceneObject& o) {
    auto& l = o.AddComponent<Label>();
    l.SetText("Level: 12");
    l.SetFontSize(80);
    l.SetColor({255, 227, 138, 255});
  });
  element("outlined", {120, -680}, {600, 120}, [](SceneObject& o) {
    auto& l = o.AddComponent<Label>();
    l.SetText("BEST 90");
    l.SetFontSize(70);
    l.SetOutline({42, 26, 0, 255}, 8);
  });
  std::vector<SceneObject*> all = scene.Objects();
  scene.Awaken(all);
  for (int i = 0; i < 3; ++i) engine->RunFrame(1.0f / 60.0f);

  const std::filesystem::path shot =
      std::filesystem::temp_directory_path() / "skyvolley-atlas-pixels.png";
  ASSERT_TRUE(SaveScreenshot(display.Renderer(), shot));
  const Difference d = Compare(Fixture("atlas_reference.png"), shot);
  ASSERT_TRUE(d.sameSize) << "cannot compare " << shot << " with the reference";
  // Glyphs laid out one by one sit up to half a pixel from where a whole rendered line put them;
  // a wrong region or a bleeding neighbour changes whole pictures.
  EXPECT_LT(d.mean, 1.5) << shot;
  EXPECT_LT(d.overShare, 0.02) << shot;
  engine.reset();
}

}  // namespace
}  // namespace eng::test
