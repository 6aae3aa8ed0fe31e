#include "engine/physics/collider2d.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace eng {

void Collider2D::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  if (world_ != nullptr) world_->ApplyTrigger(*this);
}

void Collider2D::ShapeChanged() {
  if (world_ != nullptr) world_->Reshape(*this);
}

void Collider2D::OnEnabled() {
  if (PhysicsWorld* world = GetEngine().FindService<PhysicsWorld>()) world->Attach(*this);
}

void Collider2D::OnDisabled() {
  if (world_ != nullptr) world_->Detach(*this);
}

void Collider2D::OnDestroyed() {
  if (world_ != nullptr) world_->Detach(*this);
}

}  // namespace eng
