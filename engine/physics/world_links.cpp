// How components enter and leave the Box2D world: bodies, fixtures, and keeping them fitted.
#include <algorithm>
#include <cassert>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/internal/box2d_convert.h"
#include "engine/physics/internal/world_state.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace eng {
namespace {

// Writes the shape into a Box2D shape of the same kind (a fixture's own shape may be rewritten in
// place, which keeps its contacts).
void WriteShape(const ColliderShape& shape, b2Shape& target) {
  if (shape.kind == ColliderShape::Kind::Box) {
    assert(target.GetType() == b2Shape::e_polygon);
    static_cast<b2PolygonShape&>(target).SetAsBox(shape.halfSize.x, shape.halfSize.y,
                                                  physics::ToB2(shape.center), 0.0f);
  } else {
    assert(target.GetType() == b2Shape::e_circle);
    auto& circle = static_cast<b2CircleShape&>(target);
    circle.m_p = physics::ToB2(shape.center);
    circle.m_radius = shape.radius;
  }
}

b2BodyDef BodyAt(const SceneObject& object, b2BodyType type) {
  b2BodyDef def;
  def.type = type;
  def.position = physics::ToB2(object.Position().xy());
  def.angle = physics::ToRadians(object.Rotation());
  return def;
}

}  // namespace

// ---- Bodies ---------------------------------------------------------------------------------

void PhysicsWorld::Attach(Rigidbody2D& body) {
  if (body.world_ != nullptr) return;
  State& s = *state_;
  assert(!s.world.IsLocked() && "bodies are never added while Box2D steps");
  SceneObject& object = body.Object();
  b2BodyDef def = BodyAt(object, b2_dynamicBody);
  def.linearVelocity = physics::ToB2(body.velocity_);
  // Code may move any body at any moment; a sleeping one would miss the contacts that follow.
  def.allowSleep = false;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&body);
  body.body_ = s.world.CreateBody(&def);
  body.world_ = this;
  body.syncedVersion_ = object.TransformVersion();
  body.slot_ = s.bodies.size();
  s.bodies.push_back(&body);
  ApplySettings(body);
  // Colliders enabled before this body were made body-less; they ride on it from now on.
  for (const auto& component : object.Components()) {
    auto* collider = dynamic_cast<Collider2D*>(component.get());
    if (collider == nullptr || collider->world_ != this) continue;
    DetachFixture(*collider);
    AttachFixture(*collider);
  }
}

void PhysicsWorld::Detach(Rigidbody2D& body) {
  if (body.world_ != this) return;
  State& s = *state_;
  b2Body* b2 = body.body_;
  if (!body.IsKinematic()) body.velocity_ = physics::FromB2(b2->GetLinearVelocity());
  body.body_ = nullptr;
  body.world_ = nullptr;
  assert(s.bodies[body.slot_] == &body);
  s.bodies[body.slot_] = s.bodies.back();
  s.bodies[body.slot_]->slot_ = body.slot_;
  s.bodies.pop_back();
  // The riding fixtures go before their body; colliders that stay enabled become body-less.
  for (const auto& component : body.Object().Components()) {
    auto* collider = dynamic_cast<Collider2D*>(component.get());
    if (collider == nullptr || collider->world_ != this) continue;
    const bool rides = collider->inCrowd_
                           ? s.crowd[collider->crowdSlot_].rider == &body
                           : collider->fixture_ != nullptr && collider->fixture_->GetBody() == b2;
    if (!rides) continue;
    DetachFixture(*collider);
    if (collider->IsActiveAndEnabled()) AttachFixture(*collider);
  }
  s.world.DestroyBody(b2);
}

void PhysicsWorld::ApplySettings(Rigidbody2D& body) {
  b2Body* b2 = body.body_;
  if (b2 == nullptr) return;
  const bool kinematic = body.IsKinematic();
  b2->SetGravityScale(kinematic ? 0.0f : body.gravityScale_);
  b2->SetBullet(body.continuous_);
  b2->SetFixedRotation(kinematic || body.fixedRotation_);
  // The filter's answer for a solid pair depends on the body type.
  for (b2Fixture* f = b2->GetFixtureList(); f != nullptr; f = f->GetNext()) f->Refilter();
  if (kinematic) {
    b2->SetLinearVelocity(physics::ToB2(body.velocity_));
    b2->SetAngularVelocity(0.0f);
  }
}

// ---- Colliders ------------------------------------------------------------------------------

void PhysicsWorld::Attach(Collider2D& collider) {
  if (collider.world_ != nullptr) return;
  collider.world_ = this;
  collider.slot_ = state_->colliders.size();
  state_->colliders.push_back(&collider);
  AttachFixture(collider);
}

void PhysicsWorld::Detach(Collider2D& collider) {
  if (collider.world_ != this) return;
  DetachFixture(collider);
  std::vector<Collider2D*>& list = state_->colliders;
  assert(list[collider.slot_] == &collider);
  list[collider.slot_] = list.back();
  list[collider.slot_]->slot_ = collider.slot_;
  list.pop_back();
  collider.world_ = nullptr;
}

void PhysicsWorld::ApplyTrigger(Collider2D& collider) {
  if (collider.fixture_ == nullptr && !collider.inCrowd_) return;  // on its way out
  if (collider.inCrowd_ != collider.IsCrowdMember()) {
    SwitchCrowd(collider);
    return;
  }
  if (collider.inCrowd_) return;  // still a member: no fixture to tell
  b2Fixture* fixture = collider.fixture_;
  fixture->SetSensor(collider.isTrigger_);
  fixture->Refilter();  // the filter's answer depends on the trigger flag
}

void PhysicsWorld::ApplyLayers(Collider2D& collider) {
  if (collider.fixture_ == nullptr && !collider.inCrowd_) return;  // on its way out
  if (collider.inCrowd_ != collider.IsCrowdMember()) {
    SwitchCrowd(collider);
    return;
  }
  // A crowd member's pairs are judged at every test anyway.
  if (!collider.inCrowd_) collider.fixture_->Refilter();
}

void PhysicsWorld::SwitchCrowd(Collider2D& collider) {
  State& s = *state_;
  // What it overlaps now, by serial (and whether that one is a crowd member).
  std::vector<std::pair<std::uint64_t, bool>> overlapping;
  if (collider.inCrowd_) {
    for (const physics::CrowdTouch& t : s.touching) {
      if (t.member == collider.serial_) overlapping.emplace_back(t.other, t.otherInCrowd);
      if (t.other == collider.serial_) overlapping.emplace_back(t.member, true);
    }
  } else if (collider.fixture_ != nullptr) {
    for (b2ContactEdge* e = collider.fixture_->GetBody()->GetContactList(); e != nullptr;
         e = e->next) {
      b2Contact* contact = e->contact;
      if (!contact->IsTouching()) continue;
      b2Fixture* other = contact->GetFixtureA() == collider.fixture_   ? contact->GetFixtureB()
                         : contact->GetFixtureB() == collider.fixture_ ? contact->GetFixtureA()
                                                                       : nullptr;
      if (other != nullptr) overlapping.emplace_back(physics::ColliderOf(*other).serial_, false);
    }
  }
  DetachFixture(collider);
  AttachFixture(collider);
  // Those overlaps go on: nobody hears them begin again.
  for (const auto& [other, otherInCrowd] : overlapping) {
    if (collider.inCrowd_) {
      // The collider is the newest member, so of two members the other comes first.
      s.touching.push_back(otherInCrowd
                               ? physics::CrowdTouch{other, collider.serial_, true}
                               : physics::CrowdTouch{collider.serial_, other, otherInCrowd});
    } else if (otherInCrowd) {
      s.touching.push_back({other, collider.serial_, false});
    } else {
      s.listener.GoesOn(other, collider.serial_);
    }
  }
  std::sort(s.touching.begin(), s.touching.end());
}

Rigidbody2D* PhysicsWorld::RiderOf(Collider2D& collider) const {
  for (const auto& component : collider.Object().Components()) {
    auto* body = dynamic_cast<Rigidbody2D*>(component.get());
    if (body != nullptr && body->world_ == this) return body;
  }
  return nullptr;
}

void PhysicsWorld::AttachFixture(Collider2D& collider) {
  State& s = *state_;
  assert(!s.world.IsLocked() && "fixtures are never added while Box2D steps");
  assert(collider.fixture_ == nullptr && !collider.inCrowd_);
  SceneObject& object = collider.Object();
  Rigidbody2D* rider = RiderOf(collider);
  collider.serial_ = s.nextSerial++;
  const Vec2 scale = object.LossyScale().xy();
  collider.fittedScale_ = scale;
  collider.fittedVersion_ = object.TransformVersion();
  if (collider.IsCrowdMember()) {
    physics::CrowdMember member;
    member.collider = &collider;
    member.rider = rider;
    member.serial = collider.serial_;
    const ColliderShape shape = collider.FitShape(scale);
    member.kind = shape.kind;
    WriteShape(shape, member.Shape());
    collider.inCrowd_ = true;
    collider.crowdSlot_ = s.crowd.size();
    s.crowd.push_back(member);
    return;
  }
  b2Body* host = nullptr;
  if (rider != nullptr) {
    host = rider->body_;
  } else {
    // Box2D never pairs two static bodies, which is the rule for two body-less colliders.
    b2BodyDef def = BodyAt(object, b2_staticBody);
    collider.ownBody_ = s.world.CreateBody(&def);
    collider.syncedVersion_ = object.TransformVersion();
    host = collider.ownBody_;
  }

  const ColliderShape shape = collider.FitShape(scale);
  b2PolygonShape box;
  b2CircleShape circle;
  b2Shape* b2shape = shape.kind == ColliderShape::Kind::Box ? static_cast<b2Shape*>(&box)
                                                            : static_cast<b2Shape*>(&circle);
  WriteShape(shape, *b2shape);

  b2FixtureDef def;
  def.shape = b2shape;
  def.density = 1.0f;
  def.isSensor = collider.isTrigger_;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);
  collider.fixture_ = host->CreateFixture(&def);
}

void PhysicsWorld::DetachFixture(Collider2D& collider) {
  if (collider.inCrowd_) {
    State& s = *state_;
    assert(s.crowd[collider.crowdSlot_].collider == &collider);
    s.crowd[collider.crowdSlot_].collider = nullptr;  // reclaimed before the next test
    s.crowdHasGaps = true;
    collider.inCrowd_ = false;
    return;
  }
  if (collider.fixture_ == nullptr) return;
  if (collider.ownBody_ != nullptr) {
    state_->world.DestroyBody(collider.ownBody_);  // takes the fixture with it
    collider.ownBody_ = nullptr;
  } else {
    collider.fixture_->GetBody()->DestroyFixture(collider.fixture_);
  }
  collider.fixture_ = nullptr;
}

void PhysicsWorld::RefitIfScaled(Collider2D& collider) {
  if (collider.fixture_ == nullptr && !collider.inCrowd_) return;
  const std::uint64_t version = collider.Object().TransformVersion();
  if (version == collider.fittedVersion_) return;
  collider.fittedVersion_ = version;
  if (collider.Object().LossyScale().xy() != collider.fittedScale_) Reshape(collider);
}

void PhysicsWorld::Reshape(Collider2D& collider) {
  if (collider.inCrowd_) {
    const Vec2 scale = collider.Object().LossyScale().xy();
    collider.fittedScale_ = scale;
    WriteShape(collider.FitShape(scale), state_->crowd[collider.crowdSlot_].Shape());
    return;
  }
  b2Fixture* fixture = collider.fixture_;
  if (fixture == nullptr) return;
  assert(!state_->world.IsLocked() && "fixtures are never reshaped while Box2D steps");
  const Vec2 scale = collider.Object().LossyScale().xy();
  collider.fittedScale_ = scale;
  // Rewritten in place (Box2D allows it while the vertex count stays), so contacts carry on.
  WriteShape(collider.FitShape(scale), *fixture->GetShape());
  b2Body* body = fixture->GetBody();
  if (body->GetType() == b2_dynamicBody) body->ResetMassData();
  // Setting the same transform refreshes every fixture's bounds in the broad phase.
  body->SetTransform(body->GetPosition(), body->GetAngle());
}

}  // namespace eng
