// How a person's eye, mind and hand follow the level, for the bots that play like people.
//
// A person does not watch every frame: they take a look, and what they decide on it reaches the
// hand a reaction time later, 150 to 300 ms (drawn afresh at each look); meanwhile the hand keeps
// to what the look before decided. What they see is rough: a block's number is read as "big" or
// "small", not as the hits it takes (ReadHp is off by about a third either way), and they plan
// for the row in front of them only. They commit to a lane: while the lane they are on still
// looks passable they keep it, though another may look better; a change of mind costs a second
// decision (another 150 to 350 ms), so a late pickup or a late swerve comes late. When a new row
// comes up, now and then they hesitate (their next look comes 200 to 600 ms late). Each aim is
// off by a little, the more the longer the move (a spread of kAimSpread world units, about 7
// pixels of a 540-wide field, for a move of a block's width or more; a small correction is
// finer); a choice to stay put is kept exactly, since a finger that does not move does not steer.
//
//   HumanEye eye(seed);
//   if (eye.Looks(now)) eye.Decide(now, cannonX, chosenOnWhatItRead, laneInMindStillPassable);
//   const float target = eye.Target(now, cannonX);  // what the hand heads for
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
  // What a change of mind adds to the reaction.
  static constexpr float kShortestSecondThought = 0.15f;
  static constexpr float kLongestSecondThought = 0.35f;
  // A choice this far from the one in mind is another place (places lie half a block apart).
  static constexpr float kOtherPlace = 0.3f;
  // The share of new rows the player hesitates at, and how much later the next look comes.
  static constexpr float kHesitateChance = 0.2f;
  static constexpr float kShortestHesitation = 0.2f;
  static constexpr float kLongestHesitation = 0.6f;
  // One standard deviation of the factor a block's number is misread by, on a log scale.
  static constexpr float kReadSpread = 0.35f;
  static constexpr float kAimSpread = 0.09f;
  // A choice this near the cannon is staying put.
  static constexpr float kStayPut = 0.05f;
  // Moves this long or longer are off by the whole spread.
  static constexpr float kLongMove = 1.0f;

  explicit HumanEye(std::uint64_t seed);

  // True when the player takes a new look at `now`: the last one has reached the hand and no
  // hesitation holds it. Only then are the level read (ReadHp) and a choice made (Decide).
  bool Looks(double now) const { return now >= nextLookAt_; }
  // Hit points as a look reads them: roughly, at least 1.
  int ReadHp(int hp);
  // What the player has in mind to head for: the lane the hand is on or the one on its way.
  std::optional<float> InMind() const { return pending_ ? pending_ : acting_; }
  // A look's decision at `now`: keeps the lane in mind while `laneStillPassable`, else takes
  // `chosen` (what it would pick on what it read), a change of mind costing a second thought.
  void Decide(double now, float cannonX, float chosen, bool laneStillPassable);
  // A new row has come up in front of the cannon: sometimes the player hesitates.
  void RowArrives(double now);
  // The target the hand acts on at `now`: the last decision once its reaction time has passed
  // (until then the one before, or where the cannon is).
  float Target(double now, float cannonX);
  // A look that always takes `chosen`, then the hand's target: an eye with no lane to keep.
  float Follow(double now, float cannonX, float chosen);
  // A draw of the bot's own in [min, max], for choices of the model (how long a sweep lasts).
  float Draw(float min, float max) { return random_.Range(min, max); }

 private:
  // Roughly normal, from three uniform draws, with a standard deviation of 1.
  float Normal();

  eng::Random random_;
  std::optional<float> acting_;   // what the hand heads for
  std::optional<float> pending_;  // the last decision, on its way to the hand
  double reachesHandAt_ = 0.0;
  double nextLookAt_ = 0.0;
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
