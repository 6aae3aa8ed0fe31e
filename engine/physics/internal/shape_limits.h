// Keeps fitted shapes within what Box2D can handle. Internal to engine/physics.
#pragma once

#ifndef SKYVOLLEY_ENG_PHYSICS_INTERNALS  // defined for eng_physics's own sources only
#error "private to eng_physics: use the public headers of engine/physics"
#endif

#include <cmath>
#include <string_view>

#include "engine/core/math.h"

namespace eng {
class SceneObject;
}

namespace eng::physics {

// The smallest half size or radius a fitted shape gets: Box2D's linear slop. Below it a box has
// no area for Box2D's mass computation; an object scaled down to nothing keeps this much.
inline constexpr float kMinExtent = 0.005f;

inline float AtLeastMinExtent(float extent) {
  return std::isfinite(extent) && extent >= kMinExtent ? extent : kMinExtent;
}

// Logs that a collider setting holds a value no shape can have (zero or negative), naming the
// object, the component, the setting and the value.
void WarnNotPositive(const SceneObject& object, std::string_view component,
                     std::string_view setting, std::string_view value);

}  // namespace eng::physics
