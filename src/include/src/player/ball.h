// Ball: the cannon's projectile. A trigger that flies in a straight line at 15 units per second
// along its template's angle, tinted with the player's chosen ball colour.
//
// The cannon clones a ball template, places it at a muzzle and hands it the shooting power
// (SetShootingPower) before the ball's OnStart; OnStart then colours it and sets it flying. A
// block it touches takes its power and destroys it; the ball sink destroys the ones that miss.
//
// Content settings:
//   ballColors      the store's ball colours; entry i is ball colour number i + 1
//   _shootingPower  hit points the ball takes off a block (3 until the cannon sets it)
//   _angle          flight direction in degrees from straight up, positive toward +x
// The object must carry the tag "Ball", a SpriteDisplay, a collider and a Rigidbody2D.
#pragma once

#include <vector>

#include "engine/content/fields_fwd.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/rigidbody2d.h"

namespace Tovani {

class Ball : public eng::Component {
 public:
  static constexpr float kBallVelocity = 15.0f;

  static void Describe(eng::Fields<Ball>& f);
  // Reused by later clones of its template once destroyed (see eng::ResetToNew).
  void ResetForReuse() { eng::ResetToNew(*this); }

  // Hit points this ball takes off a block; written by the cannon when it fires the ball.
  int ShootingPower() const { return _shootingPower; }
  void SetShootingPower(int power) { _shootingPower = power; }
  // Flight direction in degrees from straight up.
  float Angle() const { return _angle; }

  // Takes the stored ball colour, checks the tag, becomes a kinematic trigger and starts flying.
  void OnStart() override;

  std::vector<eng::Color> ballColors;

 private:
  void TakeChosenColour();

  int _shootingPower = 3;
  float _angle = 0.0f;
  float _ballVelocity = kBallVelocity;
  eng::Ref<eng::Rigidbody2D> _rb2D;
};

}  // namespace Tovani
