// CameraBehaviour: measures the view once and, while a run goes on, climbs with the cannon.
//
// Belongs on the main camera's object. When the object is created it measures the view from
// the main camera's orthographic size and the screen's size in pixels:
//
//   orthographic size 5 on a 1080 x 1920 screen, camera at x = 0:
//     WorldScreenHeight() == 10, WorldScreenWidth() == 5.625, BoundsWidth() == (-2.8125, 2.8125)
//
// and asks for 60 frames per second. Every frame of a run (started and not finished) it moves
// both the cannon's object and its own object up by _movementSpeed x the frame's duration.
//
// Content settings: "_player" (the cannon's object), "_gameManager" (the controller's object),
// "_movementSpeed" (world units per second, 2.5).
#pragma once

#include "engine/content/fields_fwd.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace Tovani {

class GameManager;

class CameraBehaviour : public eng::Component {
 public:
  static void Describe(eng::Fields<CameraBehaviour>& f);

  // x: world x of the view's left edge; y: world x of its right edge (not a width).
  eng::Vec2 BoundsWidth() const { return _boundsWidth; }
  // Width and height of the view in world units.
  float WorldScreenWidth() const { return _worldScreenWidth; }
  float WorldScreenHeight() const { return _worldScreenHeight; }
  // How fast the view and the cannon climb during a run, world units per second.
  float MovementSpeed() const { return _movementSpeed; }

  // Measures the view and asks for 60 frames per second.
  void OnCreate() override;
  // Without a _gameManager setting, takes the scene's controller (and says so).
  void OnStart() override;
  // Climbs while the run goes on.
  void OnFrame() override;

 private:
  eng::Ref<eng::SceneObject> _player;
  eng::Ref<GameManager> _gameManager;
  float _movementSpeed = 2.5f;
  eng::Vec2 _boundsWidth;
  float _worldScreenWidth = 0.0f;
  float _worldScreenHeight = 0.0f;
};

}  // namespace Tovani
