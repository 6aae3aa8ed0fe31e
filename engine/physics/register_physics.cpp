#include "engine/physics/register_physics.h"

#include "engine/content/fields.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace eng {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
  registry.Add<Rigidbody2D>("Rigidbody2D");
  registry.Add<BoxCollider2D>("BoxCollider2D");
  registry.Add<CircleCollider2D>("CircleCollider2D");
}

}  // namespace eng
