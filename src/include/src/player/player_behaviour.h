// PlayerBehaviour: the cannon. During a run it slides sideways at the touch pad's speed, stays
// inside the view, fires a volley of balls every 0.4 / shooting-speed seconds, takes power-ups,
// and ends the run when it touches a block.
//
// The cannon's object carries, in this order of concern:
//   a SpriteDisplay   its picture; half the picture's width at start-up is the border offset
//   a Rigidbody2D     made dynamic, weightless and continuous at start-up
//   colliders         the FIRST is made solid at start-up (the body); later ones are left as the
//                     content has them, e.g. a trigger sensor so that blocks give trigger contacts
//   muzzle markers    children whose world positions the balls leave from
//   three skins       inactive children shown while a boost lasts
//
// Content settings: _cameraBehaviour, _touchpad, _straightBallTemplate, _leftBallTemplate,
// _rightBallTemplate, _ballSound, _crashParticle, _ballPositions, _leftTriplePositions,
// _centerTriplePositions, _rightTriplePositions, _speedSkin, _powerSkin, _tripleSkin,
// _shootingSpeed (2.4), _withData (true: speed, power, sound and vibration come from the
// preference store when the run starts).
//
// Scheduled by name: "GenerateBall", "DeactivateSpeed", "DeactivatePower", "DeactivateTriple".
// Events: "volley" {balls} for every volley, "pickup" {type} for every power-up taken.
#pragma once

#include <optional>
#include <vector>

#include "engine/content/fields_fwd.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigidbody2d.h"
#include "src/game/igame_notifier.h"
#include "src/player/boost_clock.h"

namespace eng {
class AudioSource;
}

namespace Tovani {

class CameraBehaviour;
class GameManager;
class PowerUp;
class Touchpad;

class PlayerBehaviour : public eng::Component, public IGameNotifier {
 public:
  // One volley every kVolleyPeriod / shooting speed seconds.
  static constexpr float kVolleyPeriod = 0.4f;
  // Local scale of a normal volley's balls while the power boost is on.
  static constexpr float kPoweredBallScale = 1.2f;
  // Particles of the crash effect.
  static constexpr int kCrashParticles = 15;

  PlayerBehaviour();
  static void Describe(eng::Fields<PlayerBehaviour>& f);

  // Start-up: solid body collider, dynamic weightless body, border offset, registration with
  // the scene's game controller.
  void OnStart() override;
  // Loads speed, power, sound and vibration (when _withData) and fires the first volley now.
  void OnGameStart() override;
  // Vibrates (when allowed), leaves the crash effect, stops firing and removes the cannon at the
  // end of the frame; pending boost expiries go with it.
  void OnGameEnd() override;

  // Fires one volley and schedules the next after 0.4 / speed seconds, the speed taken now. A
  // speed that gives no interval (VolleyInterval) is logged as an error and firing stops.
  void GenerateBall();
  // 0.4 / speed for a positive finite speed whose quotient is finite; nullopt for 0, a negative
  // speed, NaN, infinity or a speed too small to divide by.
  static std::optional<float> VolleyInterval(float shootingSpeed);

  // Clamps the cannon inside the view while the run goes on.
  void OnFrame() override;
  // Sets the body's velocity to (pad value, 0) while the run goes on.
  void OnPhysicsStep() override;
  // A block ends the run; a power-up starts its boost and is destroyed; the rest is ignored.
  void OnTriggerBegin(eng::SceneObject& other) override;

  // Boosts, each with its own expiry after the pickup's action time. Boosts of one kind stack:
  // no activation cancels an earlier expiry, no expiry checks for another running boost.
  // Doubles the shooting speed and shows the speed skin.
  void ActivateSpeed(const PowerUp& p);
  // Doubles the shooting power (saturating at the 32-bit limit), shows the power skin and
  // enlarges the balls of normal volleys. Each expiry gives back exactly the power before its
  // boost, whatever saturated in between.
  void ActivatePower(const PowerUp& p);
  // Fires the three triple streams instead of the normal muzzles and shows the triple skin.
  void ActivateTriple(const PowerUp& p);
  // The expiries, run by the scheduler only.
  void DeactivateSpeed();
  void DeactivatePower();
  void DeactivateTriple();

  // What the cannon stands at now, for tests and tools.
  float ShootingSpeed() const { return _shootingSpeed; }
  int ShootingPower() const { return _shootingPower; }
  bool PowerEnabled() const { return _powerEneabled; }
  bool TripleActivated() const { return _tripleActivated; }
  float BorderOffset() const { return _borderOffset; }
  bool WithSound() const { return _withSound; }
  bool WithVibration() const { return _withVibration; }
  // The muzzles a volley fires from now: the normal ones, or in triple mode the centre stream's.
  const std::vector<eng::Ref<eng::SceneObject>>& StraightMuzzles() const {
    return _tripleActivated ? _centerTriplePositions : _ballPositions;
  }
  // When the running boosts end (for the power-up timers on screen).
  const BoostClock& Boosts() const { return _boostClock; }

 private:
  bool IsRunGoing() const;
  void CheckBounds();
  void MovePlayerHorizontal();
  // The cannon's current world position with x replaced.
  eng::Vec3 GetPositionX(float x) const;
  // Clones `ballTemplate` at each marker; returns how many balls left.
  int FireFrom(const std::vector<eng::Ref<eng::SceneObject>>& markers,
               const eng::TemplateRef& ballTemplate, bool enlarge);
  void LeaveCrashEffect();
  int BoostedPower() const;
  void ReportMissingContent() const;

  eng::Ref<CameraBehaviour> _cameraBehaviour;
  eng::Ref<Touchpad> _touchpad;
  eng::TemplateRef _straightBallTemplate;
  eng::TemplateRef _leftBallTemplate;
  eng::TemplateRef _rightBallTemplate;
  eng::Ref<eng::AudioSource> _ballSound;
  eng::TemplateRef _crashParticle;
  std::vector<eng::Ref<eng::SceneObject>> _ballPositions;
  std::vector<eng::Ref<eng::SceneObject>> _leftTriplePositions;
  std::vector<eng::Ref<eng::SceneObject>> _centerTriplePositions;
  std::vector<eng::Ref<eng::SceneObject>> _rightTriplePositions;
  eng::Ref<eng::SceneObject> _speedSkin;
  eng::Ref<eng::SceneObject> _powerSkin;
  eng::Ref<eng::SceneObject> _tripleSkin;
  float _shootingSpeed = 2.4f;
  bool _withData = true;
  eng::Ref<eng::Rigidbody2D> _rb2D;
  eng::Ref<GameManager> _gameManager;
  float _borderOffset = 0.0f;
  bool _withSound = false;
  bool _withVibration = false;
  int _shootingPower = 1;
  const float _speedMultiplier = 2.0f;
  const int _powerMultiplier = 2;
  bool _powerEneabled = false;
  // The power before the running power boosts, and how many run.
  int _powerWithoutBoosts = 1;
  int _powerBoostsRunning = 0;
  bool _tripleActivated = false;
  BoostClock _boostClock;
};

}  // namespace Tovani
