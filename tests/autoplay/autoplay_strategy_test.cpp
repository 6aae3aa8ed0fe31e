// The named strategies play whole runs of the real content through the pointer path a finger
// uses: what reaches the cannon is the touch pad's value, nothing else.
#include <gtest/gtest.h>

#include <cmath>

#include "app/game_host.h"
#include "src/autoplay/autoplay.h"
#include "src/game/game_manager.h"
#include "src/player/touchpad.h"
#include "tests/support/inline_scene.h"
#include "tests/support/scoped_temp_dir.h"

namespace {

using Tovani::BotStrategy;

struct Played {
  bool started = false;
  bool ended = false;
  double seconds = 0.0;     // of play, up to the end or the limit
  int framesSteered = 0;    // frames of play in which the pad moved the cannon
  int deliberateCrash = 0;  // frames the bot spent in its crashing phase
};

// Plays `strategy` on `seed` until the run ends or `limitSeconds` of play have passed.
Played Play(BotStrategy strategy, std::uint64_t seed, double limitSeconds) {
  eng::test::ScopedTempDir dir;
  skyvolley::GameHost game({.contentRoot = eng::test::SourceContentRoot(),
                            .dataDir = dir.Path() / "data",
                            .seed = seed,
                            .autoplay = true,
                            .strategy = strategy});
  EXPECT_TRUE(game.LoadBootScene());
  Played played;
  const int maxFrames = static_cast<int>((limitSeconds + 10.0) * 60.0);
  for (int frame = 0; frame < maxFrames; ++frame) {
    game.RunFrame(1.0f / 60.0f, eng::FrameDraw::Skip);
    const Tovani::Autoplay& bot = *game.Bot();
    if (bot.CurrentPhase() == Tovani::Autoplay::Phase::Crashing) ++played.deliberateCrash;
    const auto* controller = Tovani::FindGameManager(game.Engine().GetScene());
    if (controller == nullptr || !controller->IsGameStarted()) continue;
    played.started = true;
    if (controller->IsGameFinished()) {
      played.ended = true;
      break;
    }
    for (eng::SceneObject* object : game.Engine().GetScene().Objects()) {
      const auto* pad = object->GetComponent<Tovani::Touchpad>();
      if (pad != nullptr && std::fabs(pad->HorizontalValue()) > 0.0f) ++played.framesSteered;
    }
    played.seconds = game.Engine().GetTime().time - game.Report().startedAt;
    if (played.seconds >= limitSeconds) break;
  }
  return played;
}

TEST(AutoplayStrategy, EachPlaysThroughThePadAndNoneCrashesOnPurpose) {
  struct Case {
    BotStrategy strategy;
    bool steers;
  };
  for (const Case c : {Case{BotStrategy::Idle, false}, Case{BotStrategy::Wander, true},
                       Case{BotStrategy::Greedy, true}, Case{BotStrategy::Skilled, true},
                       Case{BotStrategy::Human, true}, Case{BotStrategy::Dragger, true},
                       Case{BotStrategy::Keys, true}}) {
    SCOPED_TRACE(std::string(Tovani::BotStrategyName(c.strategy)));
    const Played played = Play(c.strategy, 4, 40.0);
    ASSERT_TRUE(played.started) << "the bot tapped Play";
    EXPECT_EQ(played.deliberateCrash, 0);
    if (c.steers) {
      EXPECT_GT(played.framesSteered, 0) << "it dragged on the pad";
    } else {
      EXPECT_EQ(played.framesSteered, 0) << "no drag at all";
    }
  }
}

TEST(AutoplayStrategy, ASkilledPlayerOutlivesOneStandingStill) {
  const Played idle = Play(BotStrategy::Idle, 3, 90.0);
  ASSERT_TRUE(idle.ended) << "standing still loses";
  const Played skilled = Play(BotStrategy::Skilled, 3, 90.0);
  EXPECT_GT(skilled.seconds, idle.seconds + 20.0);
}

}  // namespace
