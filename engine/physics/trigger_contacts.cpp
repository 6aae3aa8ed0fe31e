#include "engine/physics/internal/trigger_contacts.h"

#include <algorithm>
#include <cassert>

#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace eng::physics {

// Box2D 2.4 keeps user data as a uintptr_t; world_links stores the owning component's address
// there, so casting it back to a pointer is the only way to read it.
Collider2D& ColliderOf(b2Fixture& fixture) {
  // NOLINTNEXTLINE(performance-no-int-to-ptr): Box2D user data is an address.
  auto* collider = reinterpret_cast<Collider2D*>(fixture.GetUserData().pointer);
  assert(collider != nullptr && "every fixture belongs to a collider");
  return *collider;
}

Rigidbody2D* RigidbodyOf(b2Fixture& fixture) {
  // NOLINTNEXTLINE(performance-no-int-to-ptr): Box2D user data is an address.
  return reinterpret_cast<Rigidbody2D*>(fixture.GetBody()->GetUserData().pointer);
}

bool TriggerFilter::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  const Rigidbody2D* bodyA = RigidbodyOf(*fixtureA);
  const Rigidbody2D* bodyB = RigidbodyOf(*fixtureB);
  // Box2D refuses these pairs as well; the rule is the engine's, so it is kept here too.
  if (bodyA == nullptr && bodyB == nullptr) return false;
  if (!ColliderOf(*fixtureA).Meets(ColliderOf(*fixtureB))) return false;
  // A trigger is a Box2D sensor: the pair is only noticed, never pushed apart.
  if (ColliderOf(*fixtureA).IsTrigger() || ColliderOf(*fixtureB).IsTrigger()) return true;
  // A kinematic body is a Box2D dynamic one that solid contacts must not push; with no contact
  // at all it is neither pushed nor pushes, and no notice was due anyway.
  const bool kinematic =
      (bodyA != nullptr && bodyA->IsKinematic()) || (bodyB != nullptr && bodyB->IsKinematic());
  return !kinematic;
}

void TriggerListener::BeginContact(b2Contact* contact) {
  Collider2D& a = ColliderOf(*contact->GetFixtureA());
  Collider2D& b = ColliderOf(*contact->GetFixtureB());
  if (!a.IsTrigger() && !b.IsTrigger()) return;  // solid pairs just collide
  if (!goingOn_.empty()) {
    const std::pair<std::uint64_t, std::uint64_t> pair = std::minmax(a.serial_, b.serial_);
    if (std::find(goingOn_.begin(), goingOn_.end(), pair) != goingOn_.end()) return;
  }
  began_.push_back({a.Object().weak_from_this(), &a, b.Object().weak_from_this(), &b});
}

void TriggerListener::GoesOn(std::uint64_t serialA, std::uint64_t serialB) {
  goingOn_.push_back(std::minmax(serialA, serialB));
}

void TriggerListener::TakeInto(std::vector<TriggerContact>& out) {
  out.insert(out.end(), began_.begin(), began_.end());
  began_.clear();  // keeps its room for the next step
}

}  // namespace eng::physics
