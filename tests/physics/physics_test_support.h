// Small fixtures for the physics suites: an engine with its physics world, objects built in code
// from a one-line description, and a shared log of who heard which trigger contact.
#pragma once

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace eng::test {

// Writes "listener<-other" for every trigger contact its object hears. The log lives outside the
// component, so it stays readable after the object is gone.
class Ear : public Component {
 public:
  explicit Ear(std::vector<std::string>* log) : log_(log) {}
  void OnTriggerBegin(SceneObject& other) override {
    log_->push_back(Object().Name() + "<-" + other.Name());
  }

 private:
  std::vector<std::string>* log_;
};

// Moves its object by a fixed amount every frame, as game code does.
class MoveByCode : public Component {
 public:
  explicit MoveByCode(Vec2 perFrame) : perFrame_(perFrame) {}
  void OnFrame() override {
    Object().SetPosition(Object().Position() + Vec3{perFrame_.x, perFrame_.y, 0.0f});
  }

 private:
  Vec2 perFrame_;
};

enum class Body { None, Dynamic, Kinematic };
enum class Shape { Box, Circle };

// One object to build: an Ear, then its collider, then (if any) its Rigidbody2D.
struct Thing {
  std::string name;
  Body body = Body::None;
  bool trigger = false;
  Shape shape = Shape::Box;
  Vec2 position{};
  Vec2 velocity{};
  Vec2 movedPerFrame{};  // moved by code every frame when not zero
  float gravityScale = 0.0f;
  Vec2 size{1.0f, 1.0f};  // a box's
  float radius = 0.5f;    // a circle's
  int layer = 0;
  std::vector<int> ignoreLayers{};  // {layer} makes a crowd member of a trigger
};

// An engine whose physics world is added and registered as the app does it.
class PhysicsScene {
 public:
  PhysicsScene();
  // Builds and awakens the object.
  SceneObject& Spawn(const Thing& thing);
  // Runs frames of exactly one physics step each.
  void Step(int steps = 1);
  Scene& GetScene() { return engine.GetScene(); }

  std::vector<std::string> heard;  // every Ear's log, oldest first; outlives the engine
  PhysicsWorld world;              // outlives the engine as well, the usual order
  Engine engine;
};

}  // namespace eng::test
