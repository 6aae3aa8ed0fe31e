#include "src/ads/offline/offline_inventory.h"

namespace AdNetworks {

void OfflineInventory::RequestLoad(double now) {
  if (state_ != State::Empty) return;
  state_ = State::Loading;
  dueAt_ = now + static_cast<double>(settings_.loadDelay);
}

std::optional<bool> OfflineInventory::Advance(double now) {
  if (state_ != State::Loading || now < dueAt_) return std::nullopt;
  // A rate of 1 always fills and 0 never does, whatever the draw at the closed ends.
  const bool filled = settings_.fillRate >= 1.0f ||
                      (settings_.fillRate > 0.0f && random_->Value() < settings_.fillRate);
  state_ = filled ? State::Ready : State::Empty;
  return filled;
}

bool OfflineInventory::BeginShow() {
  if (state_ != State::Ready) return false;
  state_ = State::Showing;
  return true;
}

void OfflineInventory::EndShow() {
  if (state_ == State::Showing) state_ = State::Empty;
}

}  // namespace AdNetworks
