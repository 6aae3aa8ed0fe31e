#include "src/ads/offline/offline_inventory.h"

#include <algorithm>

namespace AdNetworks {
namespace {

constexpr double kHour = 3600.0;

}  // namespace

void OfflineInventory::RequestLoad(double now) {
  if (state_ != State::Empty) return;
  state_ = State::Loading;
  dueAt_ = now + static_cast<double>(settings_.loadDelay);
}

bool OfflineInventory::Paced(double now) const {
  const auto inLastHour =
      std::count_if(fills_.begin(), fills_.end(), [now](double at) { return now - at < kHour; });
  if (inLastHour >= settings_.fillsPerHour) return true;
  return !fills_.empty() && now - fills_.back() < static_cast<double>(settings_.fillGap);
}

std::optional<bool> OfflineInventory::Advance(double now) {
  if (state_ != State::Loading || now < dueAt_) return std::nullopt;
  while (!fills_.empty() && now - fills_.front() >= kHour) fills_.pop_front();
  // A rate of 1 always fills and 0 never does, whatever the draw at the closed ends.
  const bool filled =
      !Paced(now) && (settings_.fillRate >= 1.0f ||
                      (settings_.fillRate > 0.0f && random_->Value() < settings_.fillRate));
  state_ = filled ? State::Ready : State::Empty;
  if (filled) fills_.push_back(now);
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
