// The crowd: trigger colliders that ignore their own layer, kept out of Box2D's pair finding.
// Each member is tested directly against the fixtures whose bounds it reaches (and against the
// members of other layers), with Box2D's own overlap test at the transforms Box2D would use, so a
// contact begins exactly when a Box2D sensor contact would. Internal to engine/physics.
#pragma once

#ifndef SKYVOLLEY_ENG_PHYSICS_INTERNALS  // defined for eng_physics's own sources only
#error "private to eng_physics: use the public headers of engine/physics"
#endif

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "engine/physics/collider2d.h"

namespace eng {
class Rigidbody2D;
}

namespace eng::physics {

struct CrowdMember {
  Collider2D* collider = nullptr;  // null once it left (the slot is reclaimed before the next test)
  Rigidbody2D* rider = nullptr;    // the body it moves with, or null: its object's transform
  std::uint64_t serial = 0;
  ColliderShape::Kind kind = ColliderShape::Kind::Circle;
  b2CircleShape circle;
  b2PolygonShape box;

  const b2Shape& Shape() const {
    return kind == ColliderShape::Kind::Box ? static_cast<const b2Shape&>(box)
                                            : static_cast<const b2Shape&>(circle);
  }
  b2Shape& Shape() {
    return kind == ColliderShape::Kind::Box ? static_cast<b2Shape&>(box)
                                            : static_cast<b2Shape&>(circle);
  }
};

// Two colliders overlapping at the last test, named by serials: the member, then the other (of
// two members, the older one is `member`).
struct CrowdTouch {
  std::uint64_t member = 0;
  std::uint64_t other = 0;
  bool otherInCrowd = false;
  Collider2D* first = nullptr;  // hears first; valid only during the test that found the pair
  Collider2D* second = nullptr;
  bool operator<(const CrowdTouch& o) const {
    return member != o.member ? member < o.member : other < o.other;
  }
};

// Gathers the fixtures whose bounds overlap a box, into a buffer kept between calls.
class FixturesInReach : public b2QueryCallback {
 public:
  bool ReportFixture(b2Fixture* fixture) override {
    found.push_back(fixture);
    return true;
  }
  std::vector<b2Fixture*> found;
};

}  // namespace eng::physics
