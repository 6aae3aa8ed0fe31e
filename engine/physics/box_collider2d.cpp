#include "engine/physics/box_collider2d.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/physics/internal/shape_limits.h"

namespace eng {

ColliderShape BoxCollider2D::FitShape(Vec2 scale) const {
  if (!(size_.x > 0.0f && size_.y > 0.0f)) {
    physics::WarnNotPositive(Object(), "BoxCollider2D", "size",
                             fmt::format("({}, {})", size_.x, size_.y));
  }
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Box;
  shape.center = {Offset().x * scale.x, Offset().y * scale.y};
  // A mirrored object (negative scale) has a box of the same size.
  shape.halfSize = {physics::AtLeastMinExtent(std::abs(size_.x * scale.x) * 0.5f),
                    physics::AtLeastMinExtent(std::abs(size_.y * scale.y) * 0.5f)};
  return shape;
}

}  // namespace eng
