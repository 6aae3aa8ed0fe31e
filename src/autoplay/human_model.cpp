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

float HumanEye::AimError() {
  // The sum of three uniform draws on [-1, 1] has a variance of 1.
  float sum = 0.0f;
  for (int i = 0; i < 3; ++i) sum += random_.Range(-1.0f, 1.0f);
  return sum * kAimSpread;
}

float HumanEye::Follow(double now, float cannonX, float chosen) {
  if (now >= reachesHandAt_) {
    if (pending_) acting_ = pending_;
    const float move = std::fabs(chosen - cannonX);
    pending_ = move < kStayPut ? cannonX : chosen + AimError() * std::min(1.0f, move / kLongMove);
    reachesHandAt_ = now + random_.Range(kShortestReaction, kLongestReaction);
  }
  return acting_.value_or(cannonX);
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
