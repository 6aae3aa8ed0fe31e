#include "engine/render/particle_emitter.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/internal/draw_order.h"
#include "engine/render/internal/drawables.h"

namespace eng {
namespace {

// Each emitter gets its own stream: a fixed base plus how many emitters came before, so a run
// replays the same effects without touching the game's random source.
std::uint32_t NextEmitterSeed() {
  static std::atomic<std::uint32_t> counter{0};
  constexpr std::uint32_t kBaseSeed = 0x5eed'f00dU;
  return kBaseSeed + counter.fetch_add(1, std::memory_order_relaxed);
}

float Uniform(std::mt19937& random, Vec2 range) {
  const float lo = std::min(range.x, range.y);
  const float hi = std::max(range.x, range.y);
  return std::uniform_real_distribution<float>(lo, hi)(random);
}

std::uint8_t Mix(std::uint8_t a, std::uint8_t b, float t) {
  const float fa = static_cast<float>(a);
  return static_cast<std::uint8_t>(std::lround(fa + (static_cast<float>(b) - fa) * t));
}

}  // namespace

ParticleEmitter::ParticleEmitter()
    : creationOrder_(render_detail::NextCreationOrder()), random_(NextEmitterSeed()) {}

void ParticleEmitter::Emit(int count) {
  const Vec2 origin = Object().Position().xy();
  particles_.reserve(particles_.size() + static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    const float angle = std::uniform_real_distribution<float>(0.0f, 2.0f * kPi)(random_);
    const float speed = Uniform(random_, speed_);
    Particle p;
    p.position = origin;
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.lifetime = std::max(Uniform(random_, lifetime_), 1e-4f);
    particles_.push_back(p);
  }
}

void ParticleEmitter::OnStart() {
  if (emitOnStart_ > 0) Emit(emitOnStart_);
}

void ParticleEmitter::OnFrame() {
  const float dt = GetTime().deltaTime;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity_ * dt;
    p.position = p.position + p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

float ParticleEmitter::SizeOf(const Particle& p) const {
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return size_.x + (size_.y - size_.x) * t;
}

Color ParticleEmitter::ColorOf(const Particle& p) const {
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return {Mix(startColor_.r, endColor_.r, t), Mix(startColor_.g, endColor_.g, t),
          Mix(startColor_.b, endColor_.b, t), Mix(startColor_.a, endColor_.a, t)};
}

ParticleEmitter::~ParticleEmitter() {
  if (drawSlot_ != render_detail::kNoSlot)
    render_detail::Unregister(Object().GetScene(), drawSlot_);
}

void ParticleEmitter::OnEnabled() {
  render_detail::Drawable d;
  d.particles = this;
  d.slot = &drawSlot_;
  render_detail::Register(Object().GetScene(), d);
}

void ParticleEmitter::OnDisabled() {
  render_detail::Unregister(Object().GetScene(), drawSlot_);
}

}  // namespace eng
