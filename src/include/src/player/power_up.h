// PowerUp: a pickup the level generator drops on the way. The cannon reads its kind and action
// time when it touches it, starts the matching boost and destroys the pickup.
//
// Content settings:
//   _powerUpType  "SPEED", "POWER" or "TRIPLE"
//   _actionTime   seconds the boost lasts (5)
// The object must carry the tag "PowerUp" and a trigger collider.
#pragma once

#include <string_view>

#include "engine/content/fields_fwd.h"
#include "engine/core/component.h"

namespace Tovani {

class PowerUp : public eng::Component {
 public:
  enum class PowerUpType {
    SPEED = 0,   // doubles the firing rate
    POWER = 1,   // doubles each ball's power, enlarges the balls of normal volleys
    TRIPLE = 2,  // fires three streams instead of the normal muzzles
  };

  static void Describe(eng::Fields<PowerUp>& f);
  // Reused by later clones of its template once destroyed (see eng::ResetToNew).
  void ResetForReuse() { eng::ResetToNew(*this); }

  // The name of a kind as content files and the event log write it ("SPEED").
  static std::string_view TypeName(PowerUpType type);

  PowerUpType PowerType() const { return _powerUpType; }
  // Seconds the boost of this pickup lasts.
  float ActionTime() const { return _actionTime; }

  // Reports a pickup that is not tagged "PowerUp" (the cannon would not recognise it).
  void OnStart() override;

  // For code that builds pickups itself (tests, tools).
  void Set(PowerUpType type, float actionTime) {
    _powerUpType = type;
    _actionTime = actionTime;
  }

 private:
  PowerUpType _powerUpType = PowerUpType::SPEED;
  float _actionTime = 5.0f;
};

}  // namespace Tovani
