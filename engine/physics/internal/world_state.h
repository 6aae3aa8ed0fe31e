// What PhysicsWorld keeps behind its public face. Internal to engine/physics.
#pragma once

#ifndef SKYVOLLEY_ENG_PHYSICS_INTERNALS  // defined for eng_physics's own sources only
#error "private to eng_physics: use the public headers of engine/physics"
#endif

#include <box2d/box2d.h>

#include <vector>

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
};

}  // namespace eng
