// Particles on screen: one draw call for an emitter's burst, in its colours.
#include <gtest/gtest.h>

#include "engine/render/particle_emitter.h"
#include "tests/render/render_test_support.h"

namespace eng::test {
namespace {

using ParticleDraw = HeadlessRender;

TEST_F(ParticleDraw, ABurstDrawsInOneCallAndVanishesWithItsParticles) {
  ParticleEmitter* fx = nullptr;
  Spawn(engine.GetScene(), "fx", {0, 0, 0}, [&](SceneObject& o) {
    fx = &o.AddComponent<ParticleEmitter>();
    fx->SetSprite(*LoadSprite(RenderFixture("white_square.svg")));
    fx->SetSpeed({0, 0});  // they stay where they are born
    fx->SetLifetime({0.2f, 0.2f});
    fx->SetSize({0.5f, 0.5f});
    fx->SetColors({0, 255, 0, 255}, {0, 255, 0, 255});
  });
  fx->Emit(40);
  Frame();
  Save("particles.png");
  EXPECT_EQ(renderer->LastFrameStats().drawCalls, 1);
  EXPECT_TRUE(Near(PixelAt(100, 200), {0, 255, 0}));
  EXPECT_TRUE(Near(PixelAt(100, 180), {0, 0, 0}));  // a 20 px square around the centre
  for (int i = 0; i < 12; ++i) Frame();
  EXPECT_TRUE(fx->Particles().empty());
  EXPECT_TRUE(Near(PixelAt(100, 200), {0, 0, 0}));
  EXPECT_EQ(renderer->LastFrameStats().drawCalls, 0);
}

}  // namespace
}  // namespace eng::test
