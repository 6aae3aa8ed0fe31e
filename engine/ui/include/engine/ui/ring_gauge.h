// RingGauge: a ring of marks that drains like a clock hand (a timer).
//
// Its children are the marks, each with a RectTransform and an Image, made in content. When the
// gauge starts it sets them out evenly on a circle of "radius" canvas units round its centre,
// clockwise from the top; SetFill(f) lights the first ⌈f × n⌉ of them (the rest are drawn
// transparent, which draws nothing), so the ring empties from its end back to the top as the
// fill falls. Nothing is created or activated while it runs.
#pragma once

#include <vector>

#include "engine/content/fields_fwd.h"
#include "engine/core/component.h"

namespace eng {

class Image;

class RingGauge : public Component {
 public:
  static void Describe(Fields<RingGauge>& f);

  // The circle's radius in canvas units, used when the gauge starts.
  void SetRadius(float radius) { radius_ = radius; }
  // Lights the share `fill` (0..1) of the marks.
  void SetFill(float fill);
  // How many marks are lit.
  int Lit() const { return lit_; }
  int Marks() const { return static_cast<int>(marks_.size()); }

  // Sets the marks out on the circle, all lit.
  void OnStart() override;

 private:
  float radius_ = 50.0f;
  std::vector<Image*> marks_;
  int lit_ = -1;
};

}  // namespace eng
