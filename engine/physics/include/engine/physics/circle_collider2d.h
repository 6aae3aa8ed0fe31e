// CircleCollider2D: a circle around its offset. Under an uneven scale the larger of the two scales
// sizes it, so it stays a circle.
//
// Settings: radius (unscaled units; 0.5) and those of every Collider2D.
#pragma once

#include "engine/physics/collider2d.h"

namespace eng {

class CircleCollider2D : public Collider2D {
 public:
  static void Describe(Fields<CircleCollider2D>& f) {
    DescribeCollider(f);
    f("radius", &CircleCollider2D::radius_);
  }
  // Reused by later clones of its template once destroyed, when it has let go of its fixture
  // (see eng::ResetToNew).
  void ResetForReuse() {
    assert(Released() && "a collider lets go of its fixture when it is destroyed");
    eng::ResetToNew(*this);
  }

  // Radius before the object's scale.
  void SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
  }
  float Radius() const { return radius_; }
  ColliderShape FitShape(Vec2 scale) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace eng
