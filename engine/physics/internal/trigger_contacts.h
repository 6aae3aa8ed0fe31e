// The engine's contact rules on top of Box2D: which fixture pairs Box2D may pair at all, and the
// trigger contacts that began during a step, waiting to be delivered. Internal to engine/physics.
//
// Every fixture's user data is its Collider2D; a body's user data is its Rigidbody2D, or null for
// the static body of a body-less collider.
#pragma once

#ifndef SKYVOLLEY_ENG_PHYSICS_INTERNALS  // defined for eng_physics's own sources only
#error "private to eng_physics: use the public headers of engine/physics"
#endif

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace eng {
class Collider2D;
class Rigidbody2D;
class SceneObject;
}  // namespace eng

namespace eng::physics {

Collider2D& ColliderOf(b2Fixture& fixture);
// The Rigidbody2D the fixture rides on, or nullptr for a body-less collider.
Rigidbody2D* RigidbodyOf(b2Fixture& fixture);

// Lets Box2D pair two fixtures only when the pair can matter: a trigger contact (trigger
// fixtures are Box2D sensors), or two solid colliders that collide physically, which a kinematic
// body never does.
class TriggerFilter : public b2ContactFilter {
 public:
  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
};

// One trigger contact that began; the objects are held weakly since a delivery may destroy one.
struct TriggerContact {
  std::weak_ptr<SceneObject> objectA;
  Collider2D* colliderA;
  std::weak_ptr<SceneObject> objectB;
  Collider2D* colliderB;
};

// Collects the trigger contacts Box2D begins during a step.
class TriggerListener : public b2ContactListener {
 public:
  void BeginContact(b2Contact* contact) override;
  // Appends the contacts collected since the last call, in the order they began, to `out`.
  void TakeInto(std::vector<TriggerContact>& out);
  // The pair of these fixture serials overlapped before one of them became a new fixture: its
  // contact's begin in the next step is not news.
  void GoesOn(std::uint64_t serialA, std::uint64_t serialB);
  // Called after every step: pairs that did not begin again have separated.
  void ForgetGoingOn() { goingOn_.clear(); }

 private:
  std::vector<TriggerContact> began_;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> goingOn_;  // lower serial first
};

}  // namespace eng::physics
