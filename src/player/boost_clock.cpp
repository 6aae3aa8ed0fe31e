#include "src/player/boost_clock.h"

#include <algorithm>

namespace Tovani {

const BoostClock::Kind* BoostClock::Find(int kind) const {
  if (kind < 0 || kind >= kKinds) return nullptr;
  return &kinds_[static_cast<std::size_t>(kind)];
}

void BoostClock::Started(int kind, double now, float seconds) {
  if (Find(kind) == nullptr) return;
  Kind& k = kinds_[static_cast<std::size_t>(kind)];
  if (k.count == kMaxPending) {
    k.first = (k.first + 1) % kMaxPending;
    --k.count;
  }
  k.queue[static_cast<std::size_t>((k.first + k.count) % kMaxPending)] = {now + seconds, seconds};
  ++k.count;
  k.shown = true;
}

void BoostClock::Ended(int kind) {
  if (Find(kind) == nullptr) return;
  Kind& k = kinds_[static_cast<std::size_t>(kind)];
  if (k.count > 0) {
    k.first = (k.first + 1) % kMaxPending;
    --k.count;
  }
  k.shown = false;
}

bool BoostClock::Shown(int kind) const {
  const Kind* k = Find(kind);
  return k != nullptr && k->shown;
}

float BoostClock::SecondsLeft(int kind, double now) const {
  const Kind* k = Find(kind);
  if (k == nullptr || k->count == 0) return 0.0f;
  const Pending& p = k->queue[static_cast<std::size_t>(k->first)];
  return std::max(0.0f, static_cast<float>(p.end - now));
}

float BoostClock::FractionLeft(int kind, double now) const {
  const Kind* k = Find(kind);
  if (k == nullptr || k->count == 0) return 0.0f;
  const float length = k->queue[static_cast<std::size_t>(k->first)].length;
  if (!(length > 0.0f)) return 0.0f;
  return std::clamp(SecondsLeft(kind, now) / length, 0.0f, 1.0f);
}

}  // namespace Tovani
