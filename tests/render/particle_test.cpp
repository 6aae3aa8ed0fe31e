// Particle emitters: bursts of N, motion under gravity, dying at their lifetime, and a random
// stream of their own.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/particle_emitter.h"
#include "tests/render/render_test_support.h"

namespace eng::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Spawn runs the lambda before it returns, so `made` is set by the time it is read, and the
// emitter is already awake. The scene object holds the component.
ParticleEmitter& AddEmitter(Engine& engine, Vec3 at) {
  ParticleEmitter* made = nullptr;
  Spawn(engine.GetScene(), "fx", at,
        [&](SceneObject& o) { made = &o.AddComponent<ParticleEmitter>(); });
  return *made;
}

TEST(Particles, BurstsOfNLiveTheirLifetimeAndThenGo) {
  Engine engine;
  ParticleEmitter& fx = AddEmitter(engine, {1, 2, 0});
  fx.SetLifetime({0.5f, 1.0f});
  fx.SetSpeed({2.0f, 3.0f});
  fx.Emit(25);
  fx.Emit(5);
  ASSERT_EQ(fx.Particles().size(), 30u);
  // No frame has run since the bursts, so the particles still sit at the emitter with the speed
  // they were born with.
  for (const auto& p : fx.Particles()) {
    EXPECT_EQ(p.position, (Vec2{1, 2}));
    const float speed = std::hypot(p.velocity.x, p.velocity.y);
    EXPECT_GE(speed, 2.0f - 1e-4f);
    EXPECT_LE(speed, 3.0f + 1e-4f);
    EXPECT_GE(p.lifetime, 0.5f);
    EXPECT_LE(p.lifetime, 1.0f);
  }
  std::size_t before = fx.Particles().size();
  // The run goes past the longest lifetime of 1.0 s, so rounding in the summed ages cannot leave a
  // particle alive at the end.
  for (int frame = 0; frame < 66; ++frame) {  // 1.1 s
    engine.RunFrame(kFrame);
    for (const auto& p : fx.Particles()) EXPECT_LT(p.age, p.lifetime);
    EXPECT_LE(fx.Particles().size(), before);  // none appear by themselves
    before = fx.Particles().size();
  }
  EXPECT_TRUE(fx.Particles().empty());
}

TEST(Particles, SpreadInEveryDirectionAndFallWithGravity) {
  Engine engine;
  ParticleEmitter& fx = AddEmitter(engine, {0, 0, 0});
  fx.SetSpeed({1, 1});
  fx.SetLifetime({10, 10});
  fx.SetGravity(4.0f);
  fx.Emit(400);
  int quadrants[4] = {0, 0, 0, 0};
  // The two signs pick the slot: a velocity of (-0.6, -0.8) counts in 1 + 2 = 3.
  for (const auto& p : fx.Particles())
    ++quadrants[(p.velocity.x < 0 ? 1 : 0) + (p.velocity.y < 0 ? 2 : 0)];
  // An even spread puts about 100 of the 400 in each quadrant; 60 leaves wide room for chance.
  for (int q : quadrants) EXPECT_GT(q, 60);
  const Vec2 v0 = fx.Particles()[0].velocity;
  for (int frame = 0; frame < 30; ++frame) engine.RunFrame(kFrame);
  // Lifetimes of 10 s outlast this half second, so index 0 is still the particle whose velocity
  // was noted.
  const auto& p = fx.Particles()[0];
  EXPECT_NEAR(p.velocity.y, v0.y - 4.0f * 0.5f, 1e-3f);
  EXPECT_NEAR(p.velocity.x, v0.x, 1e-6f);
  EXPECT_LT(p.position.y, v0.y * 0.5f);  // below where it would be with no gravity
}

TEST(Particles, SizeAndColourFollowTheAge) {
  Engine engine;
  ParticleEmitter& fx = AddEmitter(engine, {});
  fx.SetSize({0.4f, 0.0f});
  fx.SetColors({255, 0, 0, 255}, {0, 0, 255, 0});
  ParticleEmitter::Particle p;
  p.lifetime = 2.0f;
  p.age = 0.5f;
  // A quarter of the life is gone: 0.4 - 0.4 * 0.25 = 0.3. Red and alpha fall to 191.25 and blue
  // rises to 63.75, which round to 191, 64 and 191.
  EXPECT_FLOAT_EQ(fx.SizeOf(p), 0.3f);
  EXPECT_EQ(fx.ColorOf(p), (Color{191, 0, 64, 191}));
}

TEST(Particles, EffectsNeverDrawFromTheGameRandomSource) {
  Engine withEffects(7);
  Engine without(7);
  ParticleEmitter& fx = AddEmitter(withEffects, {});
  fx.Emit(50);
  // Both engines start from seed 7, so a single draw by the emitter from the game's source would
  // put the two sequences out of step.
  EXPECT_EQ(withEffects.GetRandom().Range(0, 1'000'000), without.GetRandom().Range(0, 1'000'000));
}

TEST(Particles, EmitOnStartBurstsOnceBeforeTheFirstFrame) {
  Engine engine;
  ParticleEmitter* fx = nullptr;
  Spawn(engine.GetScene(), "fx", {}, [&](SceneObject& o) {
    fx = &o.AddComponent<ParticleEmitter>();
    fx->SetEmitOnStart(12);
    fx->SetLifetime({5, 5});
  });
  // Spawn has already woken the object, yet the burst waits for the first frame.
  EXPECT_TRUE(fx->Particles().empty());
  engine.RunFrame(kFrame);
  EXPECT_EQ(fx->Particles().size(), 12u);
  engine.RunFrame(kFrame);
  EXPECT_EQ(fx->Particles().size(), 12u);
}

}  // namespace
}  // namespace eng::test
