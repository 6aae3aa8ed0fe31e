// PhysicsWorld: the Box2D world behind Rigidbody2D and the colliders, stepped by the engine.
//
// The app owns one, adds it to the frame and registers it as a service:
//
//   eng::PhysicsWorld world;
//   engine.AddSystem(world);
//   engine.SetService<eng::PhysicsWorld>(&world);
//
// Components find it through the engine when they are enabled; without it they do nothing.
//
// Each fixed step (after every component's OnPhysicsStep):
//   1. objects moved by code since the last step are pushed into Box2D (the transform is the
//      truth: body-less colliders, kinematic bodies, and dynamic bodies moved by code alike);
//   2. kinematic velocities are restored; crowd members (triggers that ignore their own layer)
//      are tested against the colliders in reach; Box2D steps;
//   3. dynamic and kinematic bodies' positions are written back into their transforms;
//   4. trigger contacts that began during the step are delivered, OnTriggerBegin on both objects:
//      first those Box2D found, in its order, then the crowd's, member by member in the order
//      they entered the world, each member's newest other collider first (a ball reaching a
//      block and the ball sink in one step is heard by the block first). Of a pair, a box hears
//      before a circle; otherwise the collider that is not a crowd member (or, of two members,
//      the older one) hears first.
//
// A trigger contact begins when two colliders start to overlap, at least one of them is a trigger
// and at least one of the two objects has a Rigidbody2D. It is heard once per begin, and not at
// all once either object is destroyed or marked for destruction. Two solid colliders collide
// physically and nobody hears of it. Kinematic bodies move only by their velocity and by code;
// they pass through solid colliders, neither pushing nor pushed.
//
// An overlap reached by code is heard in the next step; one reached by velocity a step later,
// since Box2D pairs newly close fixtures at the end of a step.
//
// The world may go before the scene: it then detaches every component, which carry on without it
// (remove it from the engine's systems and services first).
#pragma once

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace eng {

class Rigidbody2D;
class Collider2D;

class PhysicsWorld : public System {
 public:
  static constexpr Vec2 kDefaultGravity{0.0f, -9.81f};

  explicit PhysicsWorld(Vec2 gravity = kDefaultGravity);
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  ~PhysicsWorld() override;

  // World gravity in units per second squared, scaled per body by its gravity scale.
  void SetGravity(Vec2 gravity);
  Vec2 Gravity() const;

  // One fixed step of `dt` seconds, as described above; the engine calls it.
  void FixedStep(Engine& engine, float dt) override;

 private:
  friend class Rigidbody2D;
  friend class Collider2D;
  struct State;

  // Bodies: created when a Rigidbody2D is enabled, removed when it is disabled. The colliders of
  // its object move onto it and back to body-less ones.
  void Attach(Rigidbody2D& body);
  void Detach(Rigidbody2D& body);
  // Carries the body's settings (type, gravity scale, bullet, rotation) into Box2D.
  void ApplySettings(Rigidbody2D& body);
  // Fixtures: on the Rigidbody2D of the collider's own object, or on a static body of their own.
  void Attach(Collider2D& collider);
  void Detach(Collider2D& collider);
  // Carries the collider's trigger flag into Box2D and re-runs the contact filter on it.
  void ApplyTrigger(Collider2D& collider);
  // The collider's layers changed: pairs already made are judged again.
  void ApplyLayers(Collider2D& collider);
  // Fits the collider's fixture to its settings and its object's current world scale.
  void Reshape(Collider2D& collider);

  // A collider enters Box2D as a fixture, or the crowd as a member (see Collider2D); and leaves.
  void AttachFixture(Collider2D& collider);
  void DetachFixture(Collider2D& collider);
  // The rider body of the collider's object in this world, or nullptr.
  Rigidbody2D* RiderOf(Collider2D& collider) const;
  // The collider's trigger flag or layers moved it into the crowd or out of it; what it
  // overlapped it goes on overlapping, unheard.
  void SwitchCrowd(Collider2D& collider);
  // Finds the crowd's trigger contacts that begin at the bodies' current places.
  void CollectCrowdContacts();
  void RefitIfScaled(Collider2D& collider);
  void PushMovedTransforms();
  void ReadBackBodies();
  void DeliverTriggers();

  std::unique_ptr<State> state_;
};

}  // namespace eng
