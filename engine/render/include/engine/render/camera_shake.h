// CameraShake: shakes the main camera's view when its object starts (an effect template that
// shakes the screen where it is cloned, such as a crash).
//
// Content settings: "amplitude" (world units, 0.08), "duration" (seconds, 0.3). See
// Camera::Shake: the picture moves, the world does not.
#pragma once

#include "engine/content/fields_fwd.h"
#include "engine/core/component.h"

namespace eng {

class CameraShake : public Component {
 public:
  static void Describe(Fields<CameraShake>& f);
  // Reused by later clones of its template once destroyed (see eng::ResetToNew).
  void ResetForReuse() { eng::ResetToNew(*this); }

  void OnStart() override;

 private:
  float amplitude_ = 0.08f;
  float duration_ = 0.3f;
};

}  // namespace eng
