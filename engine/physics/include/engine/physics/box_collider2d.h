// BoxCollider2D: an axis-aligned box in its object's space (turned with the object).
//
// Settings: size (width, height in unscaled units; (1, 1)) and those of every Collider2D.
#pragma once

#include "engine/physics/collider2d.h"

namespace eng {

class BoxCollider2D : public Collider2D {
 public:
  static void Describe(Fields<BoxCollider2D>& f) {
    DescribeCollider(f);
    f("size", &BoxCollider2D::size_);
  }
  // Reused by later clones of its template once destroyed, when it has let go of its fixture
  // (see eng::ResetToNew).
  void ResetForReuse() {
    assert(Released() && "a collider lets go of its fixture when it is destroyed");
    eng::ResetToNew(*this);
  }

  // Width and height before the object's scale.
  void SetSize(Vec2 size) {
    size_ = size;
    ShapeChanged();
  }
  Vec2 Size() const { return size_; }
  ColliderShape FitShape(Vec2 scale) const override;

 private:
  Vec2 size_{1.0f, 1.0f};
};

}  // namespace eng
