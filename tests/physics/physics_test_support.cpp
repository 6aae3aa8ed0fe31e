#include "tests/physics/physics_test_support.h"

#include <array>

#include "engine/core/time.h"

namespace eng::test {

PhysicsScene::PhysicsScene() {
  engine.AddSystem(world);
  engine.SetService<PhysicsWorld>(&world);
}

SceneObject& PhysicsScene::Spawn(const Thing& thing) {
  SceneObject& object = engine.GetScene().CreateObject(thing.name);
  object.SetPosition({thing.position.x, thing.position.y, 0.0f});
  object.AddComponent<Ear>(&heard);
  if (thing.movedPerFrame != Vec2{}) object.AddComponent<MoveByCode>(thing.movedPerFrame);
  Collider2D* collider = nullptr;
  if (thing.shape == Shape::Box) {
    auto& box = object.AddComponent<BoxCollider2D>();
    box.SetSize(thing.size);
    collider = &box;
  } else {
    auto& circle = object.AddComponent<CircleCollider2D>();
    circle.SetRadius(thing.radius);
    collider = &circle;
  }
  collider->SetTrigger(thing.trigger);
  collider->SetLayers(thing.layer, thing.ignoreLayers);
  if (thing.body != Body::None) {
    auto& body = object.AddComponent<Rigidbody2D>();
    body.SetBodyType(thing.body == Body::Kinematic ? Rigidbody2D::BodyType::Kinematic
                                                   : Rigidbody2D::BodyType::Dynamic);
    body.SetGravityScale(thing.gravityScale);
    body.SetVelocity(thing.velocity);
  }
  const std::array<SceneObject*, 1> batch{&object};
  engine.GetScene().Awaken(batch);
  return object;
}

void PhysicsScene::Step(int steps) {
  for (int i = 0; i < steps; ++i) engine.RunFrame(Time::kFixedDeltaTime);
}

}  // namespace eng::test
