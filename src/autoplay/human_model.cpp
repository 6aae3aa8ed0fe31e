#include "src/autoplay/human_model.h"

#include <algorithm>
#include <cmath>

namespace Tovani {
namespace {

// Keeps the eye's draws apart from those of the bot that owns it.
constexpr std::uint64_t kEyeStream = 0x9e3779b97f4a7c15ull;

float Sign(float value) {
  return value < 0.0f ? -1.0f : 1.0f;
}

}  // namespace

HumanEye::HumanEye(std::uint64_t seed) : random_(seed ^ kEyeStream) {}

float HumanEye::Normal() {
  // The sum of three uniform draws on [-1, 1] has a variance of 1.
  float sum = 0.0f;
  for (int i = 0; i < 3; ++i) sum += random_.Range(-1.0f, 1.0f);
  return sum;
}

int HumanEye::ReadHp(int hp) {
  if (hp <= 0) return hp;
  const float read = static_cast<float>(hp) * std::exp(kReadSpread * Normal());
  return std::max(1, static_cast<int>(std::lround(read)));
}

void HumanEye::Decide(double now, float cannonX, float chosen, bool laneStillPassable) {
  const double reaction = random_.Range(kShortestReaction, kLongestReaction);
  nextLookAt_ = std::max(nextLookAt_, now + reaction);
  const std::optional<float> inMind = InMind();
  if (inMind && laneStillPassable) return;
  const float move = std::fabs(chosen - cannonX);
  const float aim =
      move < kStayPut ? cannonX : chosen + kAimSpread * Normal() * std::min(1.0f, move / kLongMove);
  const bool changesMind = inMind && std::fabs(chosen - *inMind) >= kOtherPlace;
  const double thought =
      changesMind ? random_.Range(kShortestSecondThought, kLongestSecondThought) : 0.0;
  // A decision still on its way is replaced: the hand never got it.
  if (pending_ && now >= reachesHandAt_) acting_ = pending_;
  pending_ = aim;
  reachesHandAt_ = now + reaction + thought;
  nextLookAt_ = std::max(nextLookAt_, reachesHandAt_);
}

void HumanEye::RowArrives(double now) {
  if (random_.Value() >= kHesitateChance) return;
  nextLookAt_ = std::max(nextLookAt_, now) + random_.Range(kShortestHesitation, kLongestHesitation);
}

float HumanEye::Target(double now, float cannonX) {
  if (pending_ && now >= reachesHandAt_) {
    acting_ = pending_;
    pending_.reset();
  }
  return acting_.value_or(cannonX);
}

float HumanEye::Follow(double now, float cannonX, float chosen) {
  if (Looks(now)) Decide(now, cannonX, chosen, false);
  return Target(now, cannonX);
}

float KeyHand::Axis(double now, float error) {
  if (now < tapUntil_) return tapAxis_;
  const float distance = std::fabs(error);
  if (distance > kHoldBeyond) {
    holding_ = true;
    return Sign(error);
  }
  if (holding_) {
    // Let go and look before the first tap: a tap is a new press, not the hold going on.
    holding_ = false;
    pauseUntil_ = now + kTapPause;
  }
  if (distance <= kThere || now < pauseUntil_) return 0.0f;
  tapAxis_ = Sign(error);
  tapUntil_ = now + kTapSeconds;
  pauseUntil_ = tapUntil_ + kTapPause;
  return tapAxis_;
}

}  // namespace Tovani
