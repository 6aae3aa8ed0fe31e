// UIPowerUpTimers: a badge for each running power-up (its picture, its name and a ring that
// drains with the time it has left), shown exactly while the cannon wears that boost's skin.
//
// Scene settings: _player (the cannon's PlayerBehaviour), _badges (three objects, in PowerUpType
// order: SPEED, POWER, TRIPLE), _rings (their RingGauges, in the same order). Badges and rings
// left out are skipped. A badge with a Visibility is shown and hidden through it, so a pickup
// does not change the UI tree (and allocates nothing); one without is activated instead.
#pragma once

#include <vector>

#include "engine/content/fields_fwd.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "src/player/player_behaviour.h"

namespace eng {
class RingGauge;
}

namespace Tovani {

class UIPowerUpTimers : public eng::Component {
 public:
  static void Describe(eng::Fields<UIPowerUpTimers>& f);

  // Hides every badge.
  void OnStart() override;
  // Shows the badges of the boosts running now and drains their rings.
  void OnLateFrame() override;

 private:
  eng::Ref<PlayerBehaviour> _player;
  std::vector<eng::Ref<eng::SceneObject>> _badges;
  std::vector<eng::Ref<eng::RingGauge>> _rings;
};

}  // namespace Tovani
