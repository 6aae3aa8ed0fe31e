// The kept field: a frame that changes little is drawn again only where it changed, into the
// field kept from the last frame, and must show exactly what drawing it whole shows.
#include "engine/render/internal/kept_frame.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tests/render/render_test_support.h"

namespace eng::test {
namespace {

using render_detail::KeptFrame;

// What a frame shows: screen-space fills and pictures, in drawing order.
struct Piece {
  ScreenRect rect;
  Color color;
  bool picture = false;  // the blue square, sampled smoothly; else a plain fill
};
using Layout = std::vector<Piece>;

// A headless field of 200 x 400 pixels that draws a layout over a dark clear.
struct Field {
  Field() {
    opened = display.Open({.headless = true, .width = 200, .height = 400, .title = "kept field"});
    if (!opened) return;
    renderer = RenderOn(display, engine, camera);
    camera->SetBackgroundColor({20, 30, 60, 255});
    overlay.field = this;
    engine.AddSystem(overlay);
  }
  ~Field() {
    if (opened) engine.RemoveSystem(overlay);
  }

  // Draws `frames` frames of `shown`; the stats of the last.
  RenderStats Draw(const Layout& shown, int frames = 1) {
    layout = shown;
    for (int i = 0; i < frames; ++i) engine.RunFrame(1.0f / 60.0f);
    return renderer->LastFrameStats();
  }
  // Draws `shown` until a frame goes the kept way with nothing to draw again (the field copied
  // once and nothing else); whether one did. The field is then as the first frame kept drew it:
  // whole.
  bool Settle(const Layout& shown) {
    for (int i = 0; i < 4 * KeptFrame::kQuietFrames; ++i) {
      if (Draw(shown).fieldsCovered < 1.01) return true;
    }
    return false;
  }
  std::vector<std::uint32_t> Pixels() {
    std::vector<std::uint32_t> pixels(200 * 400);
    EXPECT_EQ(SDL_RenderReadPixels(display.Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                   pixels.data(), 200 * 4),
              0)
        << SDL_GetError();
    return pixels;
  }

  struct Overlay : System {
    Field* field = nullptr;
    void Draw(Engine&) override {
      for (const Piece& p : field->layout) {
        if (p.picture) {
          field->renderer->DrawScreenSprite(field->blue, p.rect, p.color);
        } else {
          field->renderer->FillScreenRect(p.rect, p.color);
        }
      }
    }
  };

  Display display;
  Result<> opened;
  Engine engine;
  std::unique_ptr<Renderer> renderer;
  Camera* camera = nullptr;
  Overlay overlay;
  SpriteRef blue = *LoadSprite(RenderFixture("blue_square.svg"));
  Layout layout;
};

// How two frames differ: pixels, and the largest difference of a channel.
struct Difference {
  int pixels = 0;
  int levels = 0;
};
Difference Compare(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  Difference d;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (a[i] == b[i]) continue;
    ++d.pixels;
    for (int shift = 0; shift < 32; shift += 8) {
      d.levels = std::max(d.levels, std::abs(static_cast<int>((a[i] >> shift) & 255) -
                                             static_cast<int>((b[i] >> shift) & 255)));
    }
  }
  return d;
}

// A sky over the whole field (see-through, so the clear under it is drawn too), a moving hint
// and a panel, with edges on half pixels where a rasteriser's edge rule decides.
const Piece kSky{{0, 0, 200, 400}, {90, 160, 230, 200}};
const Piece kPanel{{20.5f, 60.5f, 120, 40.5f}, {250, 250, 250, 160}};
const Piece kHint{{50.5f, 150.5f, 30, 30}, {255, 255, 255, 255}, true};
const Piece kButton{{30, 300.5f, 140.25f, 50}, {40, 200, 90, 255}};
const Layout kMenu{kSky, kPanel, kHint, kButton};

Piece Moved(Piece p, float dx, float dy) {
  p.rect.x += dx;
  p.rect.y += dy;
  return p;
}

// A frame drawn again only where it changed equals the same frame drawn whole into the kept
// field, whatever changed: no pixel of the last frame stays where something moved or went.
TEST(KeptFrame, AFrameDrawnOnlyWhereItChangedEqualsItDrawnWhole) {
  const std::vector<std::pair<std::string, Layout>> changes{
      {"the hint moved by half pixels", {kSky, kPanel, Moved(kHint, 6.5f, -3.5f), kButton}},
      {"the hint gone", {kSky, kPanel, kButton}},
      {"the panel retinted", {kSky, {kPanel.rect, {255, 120, 0, 90}}, kHint, kButton}},
      {"the panel and the hint moved",
       {kSky, Moved(kPanel, 0.5f, 0.5f), Moved(kHint, -3, 2.5f), kButton}},
      {"a piece added on top",
       {kSky, kPanel, kHint, kButton, {{120, 20, 60, 30}, {255, 0, 0, 255}}}},
  };
  for (const auto& [what, changed] : changes) {
    Field kept;
    Field whole;
    ASSERT_TRUE(kept.opened && whole.opened) << kept.opened.Error().Message();
    ASSERT_TRUE(kept.Settle(kMenu)) << what;
    // The kept way: the field copied once, and what changed drawn again, far less than the
    // clear and the sky over the whole field.
    EXPECT_LT(kept.Draw(changed).fieldsCovered, 1.5) << what;
    ASSERT_TRUE(whole.Settle(changed)) << what;
    const Difference d = Compare(kept.Pixels(), whole.Pixels());
    EXPECT_EQ(d.pixels, 0) << what << ": up to " << d.levels << " levels";
  }
}

// The kept field shows what the frame drawn straight to the screen shows, edges on half pixels
// included: plain fills, blended, match to the level.
TEST(KeptFrame, TheKeptFieldLooksAsTheFrameDrawnStraightToTheScreen) {
  const Layout fills{
      kSky, kPanel, kHint, kButton, {{10.5f, 200.5f, 30.5f, 0.5f}, {255, 0, 0, 255}}};
  Field kept;
  Field direct;
  ASSERT_TRUE(kept.opened && direct.opened) << kept.opened.Error().Message();
  ASSERT_TRUE(kept.Settle(fills));
  EXPECT_GT(direct.Draw(fills).fieldsCovered, 2.0);  // the clear, the sky and the rest
  const Difference d = Compare(kept.Pixels(), direct.Pixels());
  EXPECT_EQ(d.pixels, 0) << "up to " << d.levels << " levels";
}

// The frames before the field is kept make its texture and draw a little into it, which no frame
// shows: every frame of a still layout, from the first drawn straight to the screen through the
// first kept and after, shows the same pixels.
TEST(KeptFrame, PreparingTheKeptFieldChangesNoFrame) {
  Field field;
  ASSERT_TRUE(field.opened) << field.opened.Error().Message();
  field.Draw(kMenu);
  const std::vector<std::uint32_t> first = field.Pixels();
  int keptFrames = 0;
  for (int frame = 2; frame <= 4 * KeptFrame::kQuietFrames && keptFrames < 3; ++frame) {
    if (field.Draw(kMenu).fieldsCovered < 1.01) ++keptFrames;
    const Difference d = Compare(first, field.Pixels());
    EXPECT_EQ(d.pixels, 0) << "frame " << frame << ": up to " << d.levels << " levels";
  }
  EXPECT_EQ(keptFrames, 3);  // the frames went the kept way in the end
}

// Which frames go the kept way: only after frames that changed little, and never one after a
// change the kept field cannot see (an upload, a new clear colour, most of the field changed).
TEST(KeptFrame, OnlyAQuietFrameGoesTheKeptWay) {
  const Layout busy{{kSky.rect, {200, 60, 60, 200}}, kPanel, kHint, kButton};
  struct Step {
    std::string what;
    std::function<void(Field&)> change;
    bool kept;  // the frame after the change goes the kept way
  };
  const std::vector<Step> steps{
      {"still frames", [](Field&) {}, true},
      {"the hint moves", [](Field& f) { f.layout[2] = Moved(kHint, 1, 0); }, true},
      {"the sky retinted", [&](Field& f) { f.layout = busy; }, false},
      {"a text image made", [](Field& f) { f.renderer->RenderText("new", 12, {}, 0); }, false},
      {"a new clear colour",
       [](Field& f) {
         f.camera->SetBackgroundColor({0, 0, 0, 255});
       },
       false},
  };
  for (const Step& step : steps) {
    Field field;
    ASSERT_TRUE(field.opened) << field.opened.Error().Message();
    ASSERT_TRUE(field.Settle(kMenu)) << step.what;
    step.change(field);
    field.Draw(field.layout);
    const double covered = field.renderer->LastFrameStats().fieldsCovered;
    EXPECT_EQ(covered < 1.5, step.kept) << step.what << ": the field covered " << covered;
    // Whichever way it went, frames come back to the kept way once they are still again.
    EXPECT_LT(field.Draw(field.layout, KeptFrame::kQuietFrames + 1).fieldsCovered, 1.01)
        << step.what;
  }
}

}  // namespace
}  // namespace eng::test
