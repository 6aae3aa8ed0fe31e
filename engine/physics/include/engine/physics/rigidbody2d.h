// Rigidbody2D: makes its object a moving body of the physics world.
//
// Settings (content files):
//   bodyType      "Dynamic" (moved by gravity and contacts) or "Kinematic" (moved only by its
//                 velocity and by code); Dynamic by default
//   gravityScale  multiplies the world's gravity for a dynamic body (1)
//   continuous    continuous collision detection for fast bodies (false)
//   fixedRotation the body never turns (true)
//
// Every setting may be changed at any time, before or after the body exists. The colliders of
// the same object ride on this body; while it is disabled they become body-less.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>

#include "engine/content/fields_fwd.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

class b2Body;

namespace eng {

class PhysicsWorld;

class Rigidbody2D : public Component {
 public:
  enum class BodyType { Dynamic, Kinematic };

  static void Describe(Fields<Rigidbody2D>& f);
  // Reused by later clones of its template once destroyed, when it has let go of its body (see
  // eng::ResetToNew).
  void ResetForReuse() {
    assert(world_ == nullptr && body_ == nullptr && "a body leaves its world when destroyed");
    eng::ResetToNew(*this);
  }

  // Dynamic or kinematic; a switch keeps the body's current velocity.
  void SetBodyType(BodyType type);
  BodyType Type() const { return bodyType_; }
  bool IsKinematic() const { return bodyType_ == BodyType::Kinematic; }

  // Multiplies the world's gravity; kinematic bodies feel no gravity whatever the scale.
  void SetGravityScale(float scale);
  float GravityScale() const { return gravityScale_; }

  // Continuous collision detection (a Box2D bullet), so a fast body cannot tunnel.
  void SetContinuous(bool continuous);
  bool Continuous() const { return continuous_; }

  // Whether contacts may turn the body; kinematic bodies never turn.
  void SetFixedRotation(bool fixedRotation);
  bool FixedRotation() const { return fixedRotation_; }

  // Linear velocity in units per second. A kinematic body keeps it until told otherwise; a
  // dynamic body starts from it and then follows gravity and contacts.
  void SetVelocity(Vec2 velocity);
  Vec2 Velocity() const;

  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  friend class PhysicsWorld;

  BodyType bodyType_ = BodyType::Dynamic;
  float gravityScale_ = 1.0f;
  bool continuous_ = false;
  bool fixedRotation_ = true;
  Vec2 velocity_;  // the kinematic velocity, or a dynamic body's while it is out of the world

  // Set while the body is in a world.
  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  std::size_t slot_ = 0;             // index in the world's list of bodies
  std::uint64_t syncedVersion_ = 0;  // transform version the body last agreed with
};

}  // namespace eng
