// Autoplay: a bot that plays one run the way a player's finger would, for --autoplay and --bot.
//
// It taps the Play button, then drags on the touch pad through the InputQueue service (the same
// pointer path as a finger). With the Crash strategy (--autoplay) it steers through gaps and weak
// blocks and picks up power-ups for a seeded 10 to 60 seconds of game time, then steers into the
// nearest block, so every run ends; the other strategies (bot_strategy.h) play until they lose.
// Finished() turns true once the game-over display has settled, 2 seconds after the end.
//
//   Tovani::Autoplay bot(seed);     // or Autoplay bot(seed, BotStrategy::Skilled)
//   engine.AddSystem(bot);          // before the UiSystem: its pointer events go out this frame
//   while (!bot.Finished()) engine.RunFrame(1.0f / 60.0f);
//
// It needs the InputQueue and UiSystem services; its random draws (the play time, the wandering)
// are its own, so the game's draws stay those of the seed.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "src/autoplay/autoplay_steering.h"
#include "src/autoplay/bot_strategy.h"
#include "src/autoplay/human_model.h"

namespace eng {
class InputQueue;
}  // namespace eng

namespace Tovani {

class GameManager;

class Autoplay : public eng::System {
 public:
  enum class Phase {
    Menu,      // waiting for the game scene, tapping Play
    Playing,   // steering to survive
    Crashing,  // steering into the nearest block (the Crash strategy only)
    Ended,     // the run is over; waiting for the display to settle
  };

  // Seconds of game time the game-over display is given before Finished().
  static constexpr float kSettleSeconds = 2.0f;
  // The bounds of the seeded play time.
  static constexpr float kShortestPlay = 10.0f;
  static constexpr float kLongestPlay = 60.0f;

  explicit Autoplay(std::uint64_t seed, BotStrategy strategy = BotStrategy::Crash);

  // Looks at the scene and pushes this frame's pointer events.
  void BeginFrame(eng::Engine& engine) override;

  // True once the run has ended and its game-over display has settled: the app may exit.
  bool Finished() const { return finished_; }
  Phase CurrentPhase() const { return phase_; }
  BotStrategy Strategy() const { return strategy_; }
  // Seconds of game time the Crash bot plays before it steers into a block.
  float PlaySeconds() const { return playSeconds_; }
  // Replaces the seeded play time (tools that need a longer run); negative counts as 0.
  void SetPlaySeconds(float seconds) { playSeconds_ = seconds < 0.0f ? 0.0f : seconds; }

 private:
  void PressPlay(eng::Engine& engine, GameManager& game);
  void Steer(eng::Engine& engine, GameManager& game);
  // The cannon's climb in world units per second, from its height in the last frame;
  // `expected` until there is a measure.
  float MeasureClimb(eng::Engine& engine, float cannonY, float expected);
  // Where this strategy wants the cannon now.
  float TargetX(const LevelView& level, double now);
  // Where a human model's hand heads: what it decided a reaction ago on a rough look, a little
  // off.
  float HumanTargetX(const LevelView& level, double now);
  // Moves the finger on the pad so that the cannon goes sideways at `speed` units per second.
  void Drag(eng::Engine& engine, float speed);
  // Steers by the keys' axis instead, toward `error` world units away.
  void PressKeys(eng::Engine& engine, float error);
  void Lift(eng::InputQueue& input);

  BotStrategy strategy_;
  eng::Random random_;
  float playSeconds_;
  // The wanderer's current goal and when it picks the next one.
  float wanderTarget_ = 0.0f;
  double wanderUntil_ = -1.0;
  // The human models' eye and key hand; the dragger's swing about its aim in the opening.
  HumanEye eye_;
  KeyHand keys_;
  float swingWidth_ = 0.0f;
  float swingPeriod_ = 1.0f;
  bool keysDown_ = false;  // the key player's axis is off centre
  // The height of the row the human models last saw ahead, and the level as their last look
  // read it.
  float rowAheadY_ = -1.0e9f;
  std::vector<BlockView> seenBlocks_;
  Phase phase_ = Phase::Menu;
  bool finished_ = false;
  double sceneSeenAt_ = -1.0;
  double lastTapAt_ = -1.0;
  double runStartedAt_ = 0.0;
  double runEndedAt_ = 0.0;
  double climbSampledAt_ = -1.0;
  float climbSampledY_ = 0.0f;
  std::optional<float> climb_;
  // The finger on the pad, while it is down.
  std::optional<eng::Vec2> finger_;
  eng::Ref<eng::SceneObject> pad_;
  bool padRefused_ = false;  // its sensitivity cannot steer (logged once)
  // The camera it reads the view's edges from, found once.
  eng::Ref<eng::SceneObject> camera_;
  // A frame's look at the scene, kept so that steering allocates nothing once they have grown.
  std::vector<eng::SceneObject*> objects_;
  std::vector<BlockView> blocks_;
  std::vector<eng::Vec2> powerUps_;
  std::vector<float> streams_;
};

}  // namespace Tovani
