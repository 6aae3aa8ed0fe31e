// OfflineInventory: the one video slot of an offline stand-in network.
//
// A load becomes ready `loadDelay` seconds of game time after it was asked for, or fails (no
// fill) with probability 1 - fillRate, drawn from the network's own random source. Like a real
// network it paces its fills: a load that ends less than `fillGap` seconds after the last fill,
// or when `fillsPerHour` fills came in the last hour, brings no video (and draws nothing).
// Asking again while a load is pending, a video is ready or one is showing changes nothing.
#pragma once

#include <deque>
#include <optional>

#include "engine/core/random.h"

namespace AdNetworks {

// What an offline network behaves like; content sets these per network.
struct OfflineNetworkSettings {
  float loadDelay = 2.0f;    // seconds of game time from a load request to its outcome
  float fillRate = 0.8f;     // chance that a load brings a video, 0..1
  float videoLength = 8.0f;  // seconds a video plays before its reward can be claimed
  float fillGap = 0.0f;      // least seconds of game time from one fill to the next
  int fillsPerHour = 3600;   // most fills in any hour of game time
};

class OfflineInventory {
 public:
  enum class State { Empty, Loading, Ready, Showing };

  OfflineInventory(const OfflineNetworkSettings& settings, eng::Random& random)
      : settings_(settings), random_(&random) {}

  // Starts a load at game time `now` while the slot is empty.
  void RequestLoad(double now);
  // The outcome of a pending load that is due at `now`: true filled, false no fill; nothing
  // while none is due.
  std::optional<bool> Advance(double now);
  bool IsReady() const { return state_ == State::Ready; }
  // The ready video starts showing; false when none is ready.
  bool BeginShow();
  // The shown video is over; the slot is empty again.
  void EndShow();
  State GetState() const { return state_; }
  // True when a load ending at `now` would be refused by the pacing.
  bool Paced(double now) const;
  const OfflineNetworkSettings& Settings() const { return settings_; }

 private:
  OfflineNetworkSettings settings_;
  eng::Random* random_;
  State state_ = State::Empty;
  double dueAt_ = 0.0;
  std::deque<double> fills_;  // when the fills of the last hour came, oldest first
};

}  // namespace AdNetworks
