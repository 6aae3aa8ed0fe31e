// The crowd's trigger contacts: each member against the fixtures in reach and the members of
// other layers, at the places Box2D is about to test its own sensor pairs.
#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/internal/box2d_convert.h"
#include "engine/physics/internal/crowd.h"
#include "engine/physics/internal/world_state.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace eng {
namespace {

// Where Box2D has the member: its rider's body, or the place a body-less collider's static body
// would have been pushed to.
b2Transform TransformOf(const physics::CrowdMember& member, b2Body* riderBody) {
  if (riderBody != nullptr) return riderBody->GetTransform();
  const SceneObject& object = member.collider->Object();
  return {physics::ToB2(object.Position().xy()), b2Rot(physics::ToRadians(object.Rotation()))};
}

// Drops the members that left, keeping the others in the order they entered.
void Reclaim(std::vector<physics::CrowdMember>& crowd) {
  std::erase_if(crowd, [](const physics::CrowdMember& m) { return m.collider == nullptr; });
}

struct Placed {
  const b2Shape* shape = nullptr;
  b2Transform transform{};
  Collider2D* collider = nullptr;
  bool box = false;
};

// Box2D's order within a pair: a box (polygon) before a circle, else `older` first.
bool Overlap(const Placed& older, const Placed& newer, Collider2D*& first, Collider2D*& second) {
  const bool swap = newer.box && !older.box;
  const Placed& a = swap ? newer : older;
  const Placed& b = swap ? older : newer;
  first = a.collider;
  second = b.collider;
  return b2TestOverlap(a.shape, 0, b.shape, 0, a.transform, b.transform);
}

}  // namespace

void PhysicsWorld::CollectCrowdContacts() {
  State& s = *state_;
  if (s.crowdHasGaps) {
    Reclaim(s.crowd);
    for (std::size_t i = 0; i < s.crowd.size(); ++i) s.crowd[i].collider->crowdSlot_ = i;
    s.crowdHasGaps = false;
  }
  s.touchingNow.clear();
  std::uint32_t layers = 0;
  for (const physics::CrowdMember& m : s.crowd) layers |= std::uint32_t{1} << m.collider->layer_;
  const bool severalLayers = std::popcount(layers) > 1;

  for (std::size_t i = 0; i < s.crowd.size(); ++i) {
    const physics::CrowdMember& member = s.crowd[i];
    Collider2D& collider = *member.collider;
    b2Body* riderBody = member.rider == nullptr ? nullptr : member.rider->body_;
    const Placed self{&member.Shape(), TransformOf(member, riderBody), &collider,
                      member.kind == ColliderShape::Kind::Box};
    const std::size_t firstOfMember = s.touchingNow.size();

    b2AABB bounds;
    self.shape->ComputeAABB(&bounds, self.transform, 0);
    const b2Vec2 margin(b2_linearSlop, b2_linearSlop);
    bounds.lowerBound -= margin;
    bounds.upperBound += margin;
    s.reach.found.clear();
    s.world.QueryAABB(&s.reach, bounds);
    for (b2Fixture* fixture : s.reach.found) {
      Collider2D& other = physics::ColliderOf(*fixture);
      b2Body* otherBody = fixture->GetBody();
      const Rigidbody2D* otherRider = physics::RigidbodyOf(*fixture);
      // The rules of the contact filter and of Box2D: a body on one side at least, never two
      // shapes of one body, layers that meet.
      if (riderBody == nullptr && otherRider == nullptr) continue;
      if (riderBody == otherBody) continue;
      if (!collider.Meets(other)) continue;
      const Placed placed{fixture->GetShape(), otherBody->GetTransform(), &other,
                          fixture->GetShape()->GetType() == b2Shape::e_polygon};
      physics::CrowdTouch touch{member.serial, other.serial_, false};
      if (Overlap(placed, self, touch.first, touch.second)) s.touchingNow.push_back(touch);
    }

    if (severalLayers) {
      for (std::size_t j = i + 1; j < s.crowd.size(); ++j) {
        const physics::CrowdMember& later = s.crowd[j];
        Collider2D& other = *later.collider;
        if (other.layer_ == collider.layer_ || !collider.Meets(other)) continue;
        b2Body* laterBody = later.rider == nullptr ? nullptr : later.rider->body_;
        if (riderBody == nullptr && laterBody == nullptr) continue;
        if (riderBody == laterBody) continue;
        const Placed placed{&later.Shape(), TransformOf(later, laterBody), &other,
                            later.kind == ColliderShape::Kind::Box};
        physics::CrowdTouch touch{member.serial, later.serial, true};
        if (Overlap(self, placed, touch.first, touch.second)) s.touchingNow.push_back(touch);
      }
    }
    std::sort(s.touchingNow.begin() + static_cast<std::ptrdiff_t>(firstOfMember),
              s.touchingNow.end());
  }

  // Both lists are sorted: the pairs of the new one missing from the old one began.
  auto before = s.touching.begin();
  for (const physics::CrowdTouch& touch : s.touchingNow) {
    while (before != s.touching.end() && *before < touch) ++before;
    if (before != s.touching.end() && !(touch < *before)) continue;
    s.crowdBegan.push_back({touch.first->Object().weak_from_this(), touch.first,
                            touch.second->Object().weak_from_this(), touch.second});
    s.crowdBeganMember.push_back(touch.member);
  }
  s.touching.swap(s.touchingNow);
  // Each member's contacts newest other first.
  for (std::size_t i = 0; i < s.crowdBegan.size();) {
    std::size_t end = i + 1;
    while (end < s.crowdBegan.size() && s.crowdBeganMember[end] == s.crowdBeganMember[i]) ++end;
    std::reverse(s.crowdBegan.begin() + static_cast<std::ptrdiff_t>(i),
                 s.crowdBegan.begin() + static_cast<std::ptrdiff_t>(end));
    i = end;
  }
  s.crowdBeganMember.clear();
}

}  // namespace eng
