// Conversions between the engine's value types and Box2D's. Internal to engine/physics.
#pragma once

#ifndef SKYVOLLEY_ENG_PHYSICS_INTERNALS  // defined for eng_physics's own sources only
#error "private to eng_physics: use the public headers of engine/physics"
#endif

#include <box2d/box2d.h>

#include "engine/core/math.h"

namespace eng::physics {

inline b2Vec2 ToB2(Vec2 v) {
  return {v.x, v.y};
}
inline Vec2 FromB2(const b2Vec2& v) {
  return {v.x, v.y};
}
inline float ToRadians(float degrees) {
  return degrees * kPi / 180.0f;
}
inline float ToDegrees(float radians) {
  return radians * 180.0f / kPi;
}

}  // namespace eng::physics
