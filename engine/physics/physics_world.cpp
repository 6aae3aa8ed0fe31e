#include "engine/physics/physics_world.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/internal/box2d_convert.h"
#include "engine/physics/internal/world_state.h"
#include "engine/physics/rigidbody2d.h"

// Box2D's log (b2Log, used only by its Dump functions) is an inline function of b2_settings.h that
// the packaged library has already compiled in, so it cannot be routed into the "physics" log
// without rebuilding Box2D; nothing here dumps, so nothing is lost.

namespace eng {
namespace {
// Box2D's recommended solver iterations.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
}  // namespace

PhysicsWorld::PhysicsWorld(Vec2 gravity)
    : state_(std::make_unique<State>(physics::ToB2(gravity))) {}

PhysicsWorld::~PhysicsWorld() {
  // The b2World frees every body and fixture with it; components only forget theirs.
  for (Rigidbody2D* body : state_->bodies) {
    if (!body->IsKinematic()) body->velocity_ = physics::FromB2(body->body_->GetLinearVelocity());
    body->world_ = nullptr;
    body->body_ = nullptr;
  }
  for (Collider2D* collider : state_->colliders) {
    collider->world_ = nullptr;
    collider->fixture_ = nullptr;
    collider->ownBody_ = nullptr;
    collider->inCrowd_ = false;
  }
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
  state_->world.SetGravity(physics::ToB2(gravity));
}

Vec2 PhysicsWorld::Gravity() const {
  return physics::FromB2(state_->world.GetGravity());
}

void PhysicsWorld::FixedStep(Engine& /*engine*/, float dt) {
  State& s = *state_;
  for (Collider2D* collider : s.colliders) RefitIfScaled(*collider);
  PushMovedTransforms();
  // A kinematic body is a Box2D dynamic body without gravity that the contact filter keeps out
  // of solid contacts, so nothing but code should change its velocity; restoring it keeps that
  // true whatever Box2D does.
  for (Rigidbody2D* body : s.bodies) {
    if (!body->IsKinematic()) continue;
    body->body_->SetLinearVelocity(physics::ToB2(body->velocity_));
    body->body_->SetAngularVelocity(0.0f);
  }
  // Box2D tests its sensor pairs at these same places, before it moves anything.
  CollectCrowdContacts();
  s.world.Step(dt, kVelocityIterations, kPositionIterations);
  s.listener.ForgetGoingOn();
  ReadBackBodies();
  DeliverTriggers();
}

void PhysicsWorld::PushMovedTransforms() {
  auto push = [](b2Body& body, const SceneObject& object) {
    body.SetTransform(physics::ToB2(object.Position().xy()), physics::ToRadians(object.Rotation()));
  };
  for (Rigidbody2D* body : state_->bodies) {
    const std::uint64_t version = body->Object().TransformVersion();
    if (version == body->syncedVersion_) continue;
    push(*body->body_, body->Object());
    body->syncedVersion_ = version;
  }
  for (Collider2D* collider : state_->colliders) {
    if (collider->ownBody_ == nullptr) continue;
    const std::uint64_t version = collider->Object().TransformVersion();
    if (version == collider->syncedVersion_) continue;
    push(*collider->ownBody_, collider->Object());
    collider->syncedVersion_ = version;
  }
}

void PhysicsWorld::ReadBackBodies() {
  for (Rigidbody2D* body : state_->bodies) {
    SceneObject& object = body->Object();
    const b2Vec2 p = body->body_->GetPosition();
    const Vec3 now = object.Position();
    if (now.x != p.x || now.y != p.y) object.SetPosition({p.x, p.y, now.z});
    if (!body->fixedRotation_ && !body->IsKinematic()) {
      const float degrees = physics::ToDegrees(body->body_->GetAngle());
      const float parent = object.Parent() == nullptr ? 0.0f : object.Parent()->Rotation();
      if (object.Rotation() != degrees) object.SetLocalRotation(degrees - parent);
    }
    // Where Box2D put the body is not a move by code: the next step must not push it back.
    body->syncedVersion_ = object.TransformVersion();
  }
}

void PhysicsWorld::DeliverTriggers() {
  // A delivery may disable either side, so every delivery checks both again; objects marked for
  // destruction are refused by SendTriggerBegin itself.
  auto deliverable = [](const std::shared_ptr<SceneObject>& object, const Collider2D* collider) {
    return object != nullptr && collider->IsActiveAndEnabled();
  };
  State& s = *state_;
  std::vector<physics::TriggerContact>& contacts = s.delivering;
  contacts.clear();
  s.listener.TakeInto(contacts);
  contacts.insert(contacts.end(), s.crowdBegan.begin(), s.crowdBegan.end());
  s.crowdBegan.clear();
  for (const physics::TriggerContact& contact : contacts) {
    auto a = contact.objectA.lock();
    auto b = contact.objectB.lock();
    if (!deliverable(a, contact.colliderA) || !deliverable(b, contact.colliderB)) continue;
    a->SendTriggerBegin(*b);
    if (!deliverable(a, contact.colliderA) || !deliverable(b, contact.colliderB)) continue;
    b->SendTriggerBegin(*a);
  }
}

}  // namespace eng
