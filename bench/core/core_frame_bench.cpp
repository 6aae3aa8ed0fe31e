// The cost of one whole frame of a busy scene: 2,000 objects, half of them moved by code every
// frame, a quarter of them carrying trigger colliders (half of those on kinematic bodies), all in
// one physics world. Timed per Engine::RunFrame(1/60).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace {

constexpr int kObjects = 2000;
constexpr int kMoved = 1000;
constexpr int kColumns = 50;
constexpr float kFrame = 1.0f / 60.0f;

// Swings its object sideways around where it started, a little differently for each object.
class Swinger : public eng::Component {
 public:
  Swinger(eng::Vec3 home, float phase) : home_(home), phase_(phase) {}
  void OnFrame() override {
    const float t = static_cast<float>(GetTime().time);
    Object().SetPosition(home_ + eng::Vec3{3.0f * std::sin(t * 3.0f + phase_), 0.0f, 0.0f});
  }

 private:
  eng::Vec3 home_;
  float phase_;
};

class ContactCounter : public eng::Component {
 public:
  explicit ContactCounter(long* count) : count_(count) {}
  void OnTriggerBegin(eng::SceneObject&) override { ++*count_; }

 private:
  long* count_;
};

void BM_CoreFrame(benchmark::State& state) {
  eng::PhysicsWorld world;
  eng::Engine engine;
  engine.AddSystem(world);
  engine.SetService<eng::PhysicsWorld>(&world);
  long contacts = 0;

  std::vector<eng::SceneObject*> batch;
  for (int i = 0; i < kObjects; ++i) {
    eng::SceneObject& object = engine.GetScene().CreateObject("object");
    const eng::Vec3 home{static_cast<float>(i % kColumns), static_cast<float>(i / kColumns), 0.0f};
    object.SetPosition(home);
    if (i < kMoved) object.AddComponent<Swinger>(home, static_cast<float>(i) * 0.37f);
    if (i % 4 == 0) {
      object.AddComponent<ContactCounter>(&contacts);
      if (i % 8 == 0) {
        object.AddComponent<eng::CircleCollider2D>().SetTrigger(true);
        object.AddComponent<eng::Rigidbody2D>().SetBodyType(eng::Rigidbody2D::BodyType::Kinematic);
      } else {
        object.AddComponent<eng::BoxCollider2D>().SetTrigger(true);
      }
    }
    batch.push_back(&object);
  }
  engine.GetScene().Awaken(batch);
  for (int i = 0; i < 60; ++i) engine.RunFrame(kFrame);

  contacts = 0;
  for (auto _ : state) engine.RunFrame(kFrame);
  state.counters["trigger_notices_per_frame"] =
      benchmark::Counter(static_cast<double>(contacts), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CoreFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
