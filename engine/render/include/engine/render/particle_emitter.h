// ParticleEmitter: bursts of short-lived sprites (hits, explosions).
//
// Content settings: "sprite" (null draws plain squares), "duration" (seconds the effect lasts,
// for whoever removes it), "lifetime" and "speed" ([min, max]), "size" ([start, end] world
// units), "startColor", "endColor", "gravity" (units/s² downward), "sortingOrder", "emitOnStart"
// (particles emitted when the component starts).
//
// Particles live in world space and move with game time in OnFrame. Directions and spreads come
// from the emitter's own random generator, so effects never change the game's random draws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/content/fields.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace eng {

class ParticleEmitter : public Component {
 public:
  struct Particle {
    Vec2 position;  // world units
    Vec2 velocity;  // units per second
    float age = 0.0f;
    float lifetime = 1.0f;
  };

  ParticleEmitter();
  ~ParticleEmitter() override;

  static void Describe(Fields<ParticleEmitter>& f) {
    f("sprite", &ParticleEmitter::sprite_);
    f("duration", &ParticleEmitter::duration_);
    f("lifetime", &ParticleEmitter::lifetime_);
    f("speed", &ParticleEmitter::speed_);
    f("size", &ParticleEmitter::size_);
    f("startColor", &ParticleEmitter::startColor_);
    f("endColor", &ParticleEmitter::endColor_);
    f("gravity", &ParticleEmitter::gravity_);
    f("sortingOrder", &ParticleEmitter::sortingOrder_);
    f("emitOnStart", &ParticleEmitter::emitOnStart_);
  }
  // Reused by later clones of its template once destroyed (see eng::ResetToNew): the particles'
  // room is kept, and a new seed drawn as a new emitter's would be.
  void ResetForReuse() { eng::ResetToNew(*this); }

  // Emits `count` particles at once from the object's position, in random directions.
  void Emit(int count);
  // Seconds the effect is meant to last.
  float Duration() const { return duration_; }

  const std::vector<Particle>& Particles() const { return particles_; }
  // Size (world units) and colour of a particle at its age.
  float SizeOf(const Particle& p) const;
  Color ColorOf(const Particle& p) const;

  const SpriteRef& GetSprite() const { return sprite_; }
  void SetSprite(SpriteRef sprite) { sprite_ = std::move(sprite); }
  void SetLifetime(Vec2 minMax) { lifetime_ = minMax; }
  void SetSpeed(Vec2 minMax) { speed_ = minMax; }
  // Size in world units at birth (x) and at death (y).
  Vec2 SizeOverLifetime() const { return size_; }
  void SetSize(Vec2 startEnd) { size_ = startEnd; }
  void SetColors(Color start, Color end) {
    startColor_ = start;
    endColor_ = end;
  }
  void SetGravity(float unitsPerSecond2) { gravity_ = unitsPerSecond2; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // Particles emitted when the component starts (before its first frame).
  void SetEmitOnStart(int count) { emitOnStart_ = count; }
  std::uint64_t CreationOrder() const { return creationOrder_; }

  void OnEnabled() override;
  void OnDisabled() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  SpriteRef sprite_;
  float duration_ = 1.0f;
  Vec2 lifetime_{1.0f, 1.0f};
  Vec2 speed_{1.0f, 2.0f};
  Vec2 size_{0.2f, 0.0f};
  Color startColor_;
  Color endColor_{255, 255, 255, 0};
  float gravity_ = 0.0f;
  int sortingOrder_ = 0;
  int emitOnStart_ = 0;
  std::uint64_t creationOrder_;
  std::size_t drawSlot_ = static_cast<std::size_t>(-1);  // index in the scene's draw list
  std::mt19937 random_;
  std::vector<Particle> particles_;
};

}  // namespace eng
