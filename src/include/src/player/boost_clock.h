// BoostClock: when the cannon's running boosts end, for the power-up timers on screen.
//
// It follows the skins exactly: a pickup shows its kind, and every expiry hides it (a second
// pickup of a kind still running does not keep the skin up past the first one's expiry). While
// shown, the time left is the earliest pending expiry's. Bookkeeping only: it changes nothing in
// play and draws nothing at random.
#pragma once

#include <array>

namespace Tovani {

class BoostClock {
 public:
  static constexpr int kKinds = 3;  // PowerUp::PowerUpType, SPEED to TRIPLE
  // Pending expiries kept a kind; a pickup beyond that forgets the oldest.
  static constexpr int kMaxPending = 8;

  // A boost of `kind` lasting `seconds` started at game time `now`.
  void Started(int kind, double now, float seconds);
  // The earliest pending boost of `kind` ended.
  void Ended(int kind);

  // Whether the kind's skin shows.
  bool Shown(int kind) const;
  // Seconds until the earliest pending boost of the kind ends (0 when none), at game time `now`.
  float SecondsLeft(int kind, double now) const;
  // SecondsLeft as a fraction of that boost's length: 1 as it starts, 0 at its end.
  float FractionLeft(int kind, double now) const;

 private:
  struct Pending {
    double end = 0.0;
    float length = 0.0f;
  };
  struct Kind {
    std::array<Pending, kMaxPending> queue{};
    int first = 0;
    int count = 0;
    bool shown = false;
  };
  const Kind* Find(int kind) const;

  std::array<Kind, kKinds> kinds_{};
};

}  // namespace Tovani
