// resizeBG: scales its object so that its sprite fills the main camera's view. Plain: stretched
// to the view on both axes. KeepAspectRatio: the axis that needs the larger enlargement takes
// it, and the other axis takes that factor times the picture's height-to-width ratio (when x
// leads) or width-to-height ratio (when y leads); the two are equal only for a square picture.
// Fits when the object first becomes active and, with ExecuteOnUpdate, again at every physics
// step, each time from scale 1. Touches only the local scale; parents are expected unscaled.
#pragma once

#include "engine/content/fields_fwd.h"
#include "engine/core/component.h"

class resizeBG : public eng::Component {
 public:
  static void Describe(eng::Fields<resizeBG>& f);

  // The first fit.
  void OnStart() override;
  // Fits again when ExecuteOnUpdate is set, following a new sprite or screen size.
  void OnPhysicsStep() override;

  bool KeepAspectRatio = true;
  bool ExecuteOnUpdate = true;

 private:
  void Resize(bool keepAspect);
};
