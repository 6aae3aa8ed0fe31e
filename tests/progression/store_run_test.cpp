// One scripted headless session through the real boot and game scenes: the store, two stand-in
// videos (one watched, one skipped) and a run that shows the choices.
#include <gtest/gtest.h>

#include "app/game_host.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_display.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"
#include "src/ads/ads_handler.h"
#include "src/game/data.h"
#include "src/game/game_manager.h"
#include "src/game/tags.h"
#include "tests/support/inline_scene.h"
#include "tests/support/scoped_temp_dir.h"

namespace {

struct Session {
  // The script plays, not the bot.
  Session()
      : game({.contentRoot = eng::test::SourceContentRoot(), .dataDir = dir.Path(), .seed = 5}) {
    game.Engine().SetEventListener(
        [this](std::uint64_t, std::string_view name, const std::vector<eng::EventField>& f) {
          if (name == "ad_reward") rewards.push_back(std::get<std::int64_t>(f[0].value));
          if (name == "ad_shown") shown.push_back(std::get<std::string>(f[0].value));
        });
    EXPECT_TRUE(game.LoadBootScene());
  }
  eng::SceneObject* Find(const char* name) { return game.Engine().GetScene().Find(name); }
  // Runs frames until the object is active in the hierarchy (or the limit passes).
  bool WaitFor(const char* name, int limit = 1200) {
    for (int i = 0; i < limit; ++i) {
      eng::SceneObject* o = Find(name);
      if (o != nullptr && o->ActiveInHierarchy()) return true;
      game.Engine().RunFrame(1.0f / 60.0f);
    }
    return false;
  }
  // Taps the centre of the object on screen, as a finger would, and lets a frame pass.
  void Tap(const char* name) {
    ASSERT_TRUE(WaitFor(name)) << name;
    auto rect = game.Ui().ScreenRectOf(*Find(name));
    ASSERT_TRUE(rect.has_value()) << name;
    const eng::Vec2 centre{rect->x + rect->w * 0.5f, rect->y + rect->h * 0.5f};
    game.Input().Push({eng::PointerEvent::Type::Down, 0, centre});
    game.Input().Push({eng::PointerEvent::Type::Up, 0, centre});
    game.Engine().RunFrame(1.0f / 60.0f);
    game.Engine().RunFrame(1.0f / 60.0f);
  }

  eng::test::ScopedTempDir dir;
  skyvolley::GameHost game;
  std::vector<std::int64_t> rewards;
  std::vector<std::string> shown;
};

TEST(StoreSession, ChoicesAndAWatchedVideoShowInTheNextRun) {
  Session s;
  ASSERT_TRUE(s.WaitFor("StoreButton"));
  for (int i = 0; i < 120; ++i)
    s.game.RunFrame(1.0f / 60.0f, eng::FrameDraw::Skip);  // the menu slides in
  Tovani::Data::SetCash(250);

  s.Tap("StoreButton");
  s.Tap("ThemesTab");
  s.Tap("ThemeItem4");
  s.Tap("BallsTab");
  s.Tap("BallItem3");
  EXPECT_EQ(s.game.Prefs().GetInt("SelectedTheme"), 4);
  EXPECT_EQ(s.game.Prefs().GetInt("SelectedBall"), 3);

  // Watched to the end and claimed: the cash doubles, and the open store shows it.
  s.Tap("WatchVideoButton");
  ASSERT_EQ(s.shown.size(), 1u);
  EXPECT_TRUE(s.Find("VideoCloseButton")->ActiveInHierarchy());
  s.Tap("VideoClaimButton");
  EXPECT_EQ(Tovani::Data::GetCash(), 500);
  // The line counts up from the old cash to the new, then shows the store's own text.
  const eng::Label* cashLine = s.Find("StoreCashText")->GetComponent<eng::Label>();
  s.game.Engine().RunFrame(1.0f / 60.0f);
  EXPECT_NE(cashLine->Text(), "Cash: 500") << "counting";
  for (int i = 0; i < 60; ++i) s.game.Engine().RunFrame(1.0f / 60.0f);
  EXPECT_EQ(cashLine->Text(), "Cash: 500");

  // Skipped: no reward.
  s.Tap("WatchVideoButton");
  ASSERT_EQ(s.shown.size(), 2u);
  s.Tap("VideoCloseButton");
  EXPECT_FALSE(s.Find("VideoOverlay")->ActiveSelf());
  EXPECT_EQ(Tovani::Data::GetCash(), 500);
  EXPECT_EQ(s.rewards, std::vector<std::int64_t>{500});

  s.Tap("StoreBackButton");
  s.Tap("PlayButton");
  eng::SceneObject* ball = nullptr;
  for (int i = 0; i < 120 && ball == nullptr; ++i) {
    s.game.Engine().RunFrame(1.0f / 60.0f);
    ball = s.game.Engine().GetScene().FindFirstActiveWithTag(Tovani::Tags::Ball);
  }
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->GetComponent<eng::SpriteDisplay>()->GetColor(),
            (eng::Color{0xFF, 0x6B, 0x6B, 0xFF}));
  const eng::SpriteDisplay* background = s.Find("BG")->GetComponent<eng::SpriteDisplay>();
  ASSERT_NE(background->GetSprite(), nullptr);
  EXPECT_EQ(background->GetSprite()->file.filename(), "bg_4.svg");
}

}  // namespace
