// How a person's eye and hand follow the level, for the bots that play like people.
//
// A person does not watch every frame: they take a look, and what they decide on it reaches the
// hand a reaction time later, 150 to 300 ms (drawn afresh at each look); meanwhile the hand keeps
// to what the look before decided. Each aim is off by a little, the more the longer the move
// (a spread of kAimSpread world units, about 7 pixels of a 540-wide field, for a move of a
// block's width or more; a small correction is finer); a choice to stay put is kept exactly,
// since a finger that does not move does not steer.
//
//   HumanEye eye(seed);
//   const float target = eye.Follow(now, cannonX, placeChosenNow);  // what the hand heads for
//
// KeyHand turns the way still to go into the steering axis as a player on the keys does: holds
// the key while far, taps it when near, lets go when there.
//
// Their draws come from a source of their own, so the game's draws stay those of the seed.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/random.h"

namespace Tovani {

class HumanEye {
 public:
  static constexpr float kShortestReaction = 0.15f;
  static constexpr float kLongestReaction = 0.30f;
  static constexpr float kAimSpread = 0.09f;
  // A choice this near the cannon is staying put.
  static constexpr float kStayPut = 0.05f;
  // Moves this long or longer are off by the whole spread.
  static constexpr float kLongMove = 1.0f;

  explicit HumanEye(std::uint64_t seed);

  // The target the hand acts on at `now`: the last look's choice once its reaction time has
  // passed (until then the one before, or where the cannon is). `chosen` is what the player
  // would decide seeing the level now; a new look takes it when the last one has reached the hand.
  float Follow(double now, float cannonX, float chosen);
  // A draw of the bot's own in [min, max], for choices of the model (how long a sweep lasts).
  float Draw(float min, float max) { return random_.Range(min, max); }

 private:
  // Roughly normal, from three uniform draws; one standard deviation is kAimSpread.
  float AimError();

  eng::Random random_;
  std::optional<float> acting_;   // what the hand heads for
  std::optional<float> pending_;  // the last look's choice, on its way to the hand
  double reachesHandAt_ = 0.0;
};

class KeyHand {
 public:
  // Beyond this distance (world units) the key is held; nearer it is tapped.
  static constexpr float kHoldBeyond = 0.15f;
  // Within this the cannon is where it should be.
  static constexpr float kThere = 0.03f;
  // A tap's press, and the pause after it while the player sees where it went.
  static constexpr double kTapSeconds = 0.1;
  static constexpr double kTapPause = 0.15;

  // The steering axis (-1, 0 or 1) at `now` with `error` world units still to go (+ to the right).
  float Axis(double now, float error);

 private:
  bool holding_ = false;
  double tapUntil_ = -1.0;
  double pauseUntil_ = -1.0;
  float tapAxis_ = 0.0f;
};

}  // namespace Tovani
