#include "src/player/ui_power_up_timers.h"

#include "engine/content/fields.h"
#include "engine/core/time.h"
#include "engine/ui/ring_gauge.h"
#include "engine/ui/visibility.h"

namespace Tovani {

void UIPowerUpTimers::Describe(eng::Fields<UIPowerUpTimers>& f) {
  f("_player", &UIPowerUpTimers::_player);
  f("_badges", &UIPowerUpTimers::_badges);
  f("_rings", &UIPowerUpTimers::_rings);
}

namespace {

// Through the badge's Visibility when it has one (no change to the UI tree), else by activation.
void Show(eng::SceneObject& badge, bool shown) {
  if (auto* visibility = badge.GetComponent<eng::Visibility>()) {
    visibility->SetVisible(shown);
  } else if (badge.ActiveSelf() != shown) {
    badge.SetActive(shown);
  }
}

}  // namespace

void UIPowerUpTimers::OnStart() {
  for (const eng::Ref<eng::SceneObject>& badge : _badges) {
    if (eng::SceneObject* b = badge.Get()) Show(*b, false);
  }
}

void UIPowerUpTimers::OnLateFrame() {
  // The cannon destroys itself when the run ends: its boosts end with it.
  const PlayerBehaviour* player = _player.Get();
  const double now = GetTime().time;
  for (std::size_t kind = 0; kind < _badges.size(); ++kind) {
    eng::SceneObject* badge = _badges[kind].Get();
    if (badge == nullptr) continue;
    const int k = static_cast<int>(kind);
    const bool shown = player != nullptr && player->Boosts().Shown(k);
    Show(*badge, shown);
    if (!shown || kind >= _rings.size()) continue;
    if (eng::RingGauge* ring = _rings[kind].Get())
      ring->SetFill(player->Boosts().FractionLeft(k, now));
  }
}

}  // namespace Tovani
