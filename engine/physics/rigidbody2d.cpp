#include "engine/physics/rigidbody2d.h"

#include "engine/content/fields.h"
#include "engine/core/engine.h"
#include "engine/physics/internal/box2d_convert.h"
#include "engine/physics/physics_world.h"

namespace eng {

void Rigidbody2D::Describe(Fields<Rigidbody2D>& f) {
  f.Enum("bodyType", &Rigidbody2D::bodyType_,
         {{"Dynamic", BodyType::Dynamic}, {"Kinematic", BodyType::Kinematic}});
  f("gravityScale", &Rigidbody2D::gravityScale_);
  f("continuous", &Rigidbody2D::continuous_);
  f("fixedRotation", &Rigidbody2D::fixedRotation_);
}

void Rigidbody2D::SetBodyType(BodyType type) {
  if (type == bodyType_) return;
  // A dynamic body turning kinematic carries on at the speed it had.
  if (body_ != nullptr && type == BodyType::Kinematic) {
    velocity_ = physics::FromB2(body_->GetLinearVelocity());
  }
  bodyType_ = type;
  if (world_ != nullptr) world_->ApplySettings(*this);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (world_ != nullptr) world_->ApplySettings(*this);
}

void Rigidbody2D::SetContinuous(bool continuous) {
  continuous_ = continuous;
  if (world_ != nullptr) world_->ApplySettings(*this);
}

void Rigidbody2D::SetFixedRotation(bool fixedRotation) {
  fixedRotation_ = fixedRotation;
  if (world_ != nullptr) world_->ApplySettings(*this);
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
  velocity_ = velocity;
  if (body_ != nullptr) body_->SetLinearVelocity(physics::ToB2(velocity));
}

Vec2 Rigidbody2D::Velocity() const {
  if (body_ != nullptr && !IsKinematic()) return physics::FromB2(body_->GetLinearVelocity());
  return velocity_;
}

void Rigidbody2D::OnEnabled() {
  if (PhysicsWorld* world = GetEngine().FindService<PhysicsWorld>()) world->Attach(*this);
}

void Rigidbody2D::OnDisabled() {
  if (world_ != nullptr) world_->Detach(*this);
}

void Rigidbody2D::OnDestroyed() {
  if (world_ != nullptr) world_->Detach(*this);
}

}  // namespace eng
