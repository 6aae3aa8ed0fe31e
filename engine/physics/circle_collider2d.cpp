#include "engine/physics/circle_collider2d.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/internal/shape_limits.h"

namespace eng {

ColliderShape CircleCollider2D::FitShape(Vec2 scale) const {
  if (!(radius_ > 0.0f)) {
    physics::WarnNotPositive(Object(), "CircleCollider2D", "radius", fmt::format("{}", radius_));
  }
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Circle;
  shape.center = {Offset().x * scale.x, Offset().y * scale.y};
  const float largest = std::max(std::abs(scale.x), std::abs(scale.y));
  shape.radius = physics::AtLeastMinExtent(radius_ * largest);
  return shape;
}

}  // namespace eng
