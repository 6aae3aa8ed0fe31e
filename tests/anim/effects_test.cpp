// The small effects: a hit's flash and pop, a jolt, coins in flight and a draining ring. Each
// rests between plays, plays on game time and comes back to exactly where it started.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/anim/hit_pop.h"
#include "engine/anim/jolt.h"
#include "engine/anim/token_flight.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_display.h"
#include "engine/render/world_text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ring_gauge.h"
#include "tests/anim/anim_test_support.h"

namespace eng::test {
namespace {

class Effects : public AnimTest {};

TEST_F(Effects, AHitFlashesAndPopsThenRestsAndAPlayDuringOneStartsOver) {
  SpriteDisplay* flash = nullptr;
  WorldText* text = nullptr;
  SceneObject& block = Spawn("Block", nullptr, [](SceneObject&) {});
  Spawn("Flash", &block, [&](SceneObject& o) {
    flash = &o.AddComponent<SpriteDisplay>();
    flash->SetColor({255, 255, 255, 255});
  });
  Spawn("Label", &block, [&](SceneObject& o) { text = &o.AddComponent<WorldText>(); });
  HitPop& pop = block.AddComponent<HitPop>();
  pop.SetFlash(flash);
  pop.SetText(text);
  Frames(1);
  EXPECT_EQ(flash->GetColor().a, 0) << "the flash is out at rest";
  EXPECT_FLOAT_EQ(text->DrawScale(), 1.0f);

  pop.Play();
  EXPECT_EQ(flash->GetColor().a, 179);  // 0.7 of 255, the peak
  EXPECT_FLOAT_EQ(text->DrawScale(), 1.35f);
  Frames(4);
  const std::uint8_t fading = flash->GetColor().a;
  EXPECT_GT(fading, 0);
  EXPECT_LT(fading, 179);
  EXPECT_GT(text->DrawScale(), 1.0f);
  EXPECT_LT(text->DrawScale(), 1.35f);
  pop.Play();  // a second hit before the first has faded
  EXPECT_EQ(flash->GetColor().a, 179);
  Frames(10);  // 0.16 s and a little
  EXPECT_FALSE(pop.Playing());
  EXPECT_EQ(flash->GetColor().a, 0);
  EXPECT_FLOAT_EQ(text->DrawScale(), 1.0f);
  EXPECT_EQ(flash->GetColor().r, 255) << "the flash keeps its colour";
}

TEST_F(Effects, AJoltLeavesAndComesBackToWhereTheObjectStood) {
  struct Case {
    const char* what;
    Vec2 amplitude;
    float seconds;
    float swings;
  };
  for (const Case& c : {Case{"press", {0, -18}, 0.18f, 1.0f}, Case{"no", {16, 0}, 0.3f, 4.0f}}) {
    SCOPED_TRACE(c.what);
    SceneObject& button = Spawn("Button", nullptr, [](SceneObject& o) {
      o.AddComponent<RectTransform>().SetAnchoredPosition({40, 70});
    });
    auto* rect = button.GetComponent<RectTransform>();
    Jolt& jolt = button.AddComponent<Jolt>();
    jolt.Kick(c.amplitude, c.seconds, c.swings);
    float furthest = 0.0f;
    for (int i = 0; i < 30; ++i) {
      Frames(1);
      const Vec2 at = rect->AnchoredPosition();
      furthest = std::max({furthest, std::abs(at.x - 40.0f), std::abs(at.y - 70.0f)});
      // It moves only along its amplitude's axis and never further than it.
      if (c.amplitude.x == 0.0f) {
        EXPECT_FLOAT_EQ(at.x, 40.0f);
      }
      if (c.amplitude.y == 0.0f) {
        EXPECT_FLOAT_EQ(at.y, 70.0f);
      }
    }
    const float amplitude = std::max(std::abs(c.amplitude.x), std::abs(c.amplitude.y));
    EXPECT_GT(furthest, amplitude * 0.3f);
    EXPECT_LE(furthest, amplitude);
    EXPECT_FALSE(jolt.Playing());
    EXPECT_EQ(rect->AnchoredPosition(), (Vec2{40, 70}));
    engine.GetScene().Destroy(button);
    Frames(1);
  }
}

TEST_F(Effects, CoinsFlyFromOnePlaceToTheOtherOneAfterAnotherAndVanish) {
  SceneObject& canvas = Spawn("Canvas", nullptr, [](SceneObject& o) {
    o.AddComponent<Canvas>().SetReferenceResolution({1080, 1920});
  });
  SceneObject& overlay = Spawn("Coins", &canvas, [](SceneObject& o) {
    auto& rect = o.AddComponent<RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
  });
  std::vector<Image*> coins;
  for (int i = 0; i < 3; ++i) {
    Spawn("Coin", &overlay, [&](SceneObject& o) {
      auto& rect = o.AddComponent<RectTransform>();
      rect.SetAnchorMin({0, 1});
      rect.SetAnchorMax({0, 1});
      coins.push_back(&o.AddComponent<Image>());
    });
  }
  TokenFlight& flight = overlay.AddComponent<TokenFlight>();
  Frames(1);
  for (Image* coin : coins) EXPECT_EQ(coin->GetColor().a, 0) << "hidden at rest";

  const ScreenRect own = overlay.GetComponent<RectTransform>()->ScreenRect();
  const float s = own.w / 1080.0f;  // screen pixels per canvas unit
  flight.Launch({own.x + 100 * s, own.y + 1700 * s, 0, 0},
                {own.x + 900 * s, own.y + 200 * s, 0, 0});
  Frames(1);
  EXPECT_EQ(coins[0]->GetColor().a, 255) << "the first coin is off";
  EXPECT_EQ(coins[2]->GetColor().a, 0) << "the last waits its turn";
  const Vec2 early = coins[0]->Object().GetComponent<RectTransform>()->AnchoredPosition();
  EXPECT_NEAR(early.x, 100.0f, 60.0f);
  EXPECT_NEAR(early.y, -1700.0f, 60.0f);
  // The first coin closes in on the cash line all the way, faster as it goes.
  auto away = [&] {
    const Vec2 at = coins[0]->Object().GetComponent<RectTransform>()->AnchoredPosition();
    return std::hypot(at.x - 900.0f, at.y + 200.0f);
  };
  float last = away();
  float lastStep = 0.0f;
  for (int i = 0; i < 28; ++i) {
    Frames(1);
    const float now = away();
    EXPECT_LT(now, last) << "frame " << i;
    if (i > 4) {
      EXPECT_GT(last - now, lastStep * 0.9f) << "frame " << i;
    }
    lastStep = last - now;
    last = now;
  }
  EXPECT_LT(last, 0.1f * std::hypot(800.0f, 1500.0f)) << "nearly home";
  Frames(static_cast<int>(flight.FlightSeconds() * 60.0f));
  EXPECT_FALSE(flight.Flying());
  for (Image* coin : coins) EXPECT_EQ(coin->GetColor().a, 0) << "every coin has landed";
}

TEST_F(Effects, ARingLightsTheShareOfItsMarksLeftAndSetsThemOutOnACircle) {
  SceneObject& ring =
      Spawn("Ring", nullptr, [](SceneObject& o) { o.AddComponent<RectTransform>(); });
  for (int i = 0; i < 8; ++i) {
    Spawn("Mark", &ring, [](SceneObject& o) {
      o.AddComponent<RectTransform>();
      o.AddComponent<Image>();
    });
  }
  RingGauge& gauge = ring.AddComponent<RingGauge>();
  gauge.SetRadius(40.0f);
  gauge.OnStart();
  EXPECT_EQ(gauge.Lit(), 8);
  // The first mark at the top, the third at the right: clockwise.
  EXPECT_NEAR(ring.Child(0).GetComponent<RectTransform>()->AnchoredPosition().y, 40.0f, 1e-3f);
  EXPECT_NEAR(ring.Child(2).GetComponent<RectTransform>()->AnchoredPosition().x, 40.0f, 1e-3f);
  struct Case {
    float fill;
    int lit;
  };
  for (const Case& c : {Case{1.0f, 8}, Case{0.99f, 8}, Case{0.5f, 4}, Case{0.49f, 4},
                        Case{0.01f, 1}, Case{0.0f, 0}, Case{-1.0f, 0}, Case{2.0f, 8}}) {
    gauge.SetFill(c.fill);
    EXPECT_EQ(gauge.Lit(), c.lit) << c.fill;
    for (int i = 0; i < 8; ++i) {
      const bool lit =
          ring.Child(static_cast<std::size_t>(i)).GetComponent<Image>()->GetColor().a != 0;
      EXPECT_EQ(lit, i < c.lit) << c.fill << " mark " << i;
    }
  }
}

}  // namespace
}  // namespace eng::test
