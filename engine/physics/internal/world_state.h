// What PhysicsWorld keeps behind its public face. Internal to engine/physics.
#pragma once

#ifndef SKYVOLLEY_ENG_PHYSICS_INTERNALS  // defined for eng_physics's own sources only
#error "private to eng_physics: use the public headers of engine/physics"
#endif

#include <box2d/box2d.h>

#include <vector>

#include "engine/physics/internal/crowd.h"
#include "engine/physics/internal/trigger_contacts.h"
#include "engine/physics/physics_world.h"

namespace eng {

struct PhysicsWorld::State {
  explicit State(b2Vec2 gravity) : world(gravity) {
    world.SetContactFilter(&filter);
    world.SetContactListener(&listener);
  }

  physics::TriggerFilter filter;
  physics::TriggerListener listener;
  b2World world;
  // Components in the world; each knows its slot here, so removal is a swap with the last.
  std::vector<Rigidbody2D*> bodies;
  std::vector<Collider2D*> colliders;
  // Serials of fixtures and crowd entries: a new one for every entry, so a pair of a collider
  // that left and came back is a new pair.
  std::uint64_t nextSerial = 1;

  // Crowd members in the order they entered (serials rising); left ones are null until reclaimed.
  std::vector<physics::CrowdMember> crowd;
  bool crowdHasGaps = false;
  // Pairs overlapping at the last test and at this one, each sorted; the contacts that began.
  std::vector<physics::CrowdTouch> touching;
  std::vector<physics::CrowdTouch> touchingNow;
  std::vector<physics::TriggerContact> crowdBegan;
  std::vector<std::uint64_t> crowdBeganMember;  // the member serial of each, beside it
  physics::FixturesInReach reach;
  // The contacts being delivered (a buffer kept between steps).
  std::vector<physics::TriggerContact> delivering;
};

}  // namespace eng
