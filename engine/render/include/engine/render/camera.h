// Camera: an orthographic view of the world, centred on its object's position.
//
// Content settings: "orthographicSize" (half the view height in world units, 5 by default),
// "backgroundColor" (what the frame is cleared to). The view's width follows the screen's
// aspect ratio.
//
// Shake(amplitude, seconds) jolts the drawn view (a crash): only the picture moves, never the
// camera's object, so nothing in the world (physics, the cannon's bounds, the sweepers) feels it,
// and the wobble follows a fixed pattern of game time, so a seeded run draws the same frames.
#pragma once

#include "engine/content/fields.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/reference_screen.h"

namespace eng {

class Scene;

class Camera : public Component {
 public:
  static void Describe(Fields<Camera>& f) {
    f("orthographicSize", &Camera::orthographicSize_);
    f("backgroundColor", &Camera::backgroundColor_);
  }

  // The camera the world is drawn through: the first active camera on an object tagged
  // "MainCamera", else the first active camera in creation order; nullptr when there is none.
  static Camera* Main(Scene& scene);

  float OrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float halfHeight) { orthographicSize_ = halfHeight; }
  Color BackgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color color) { backgroundColor_ = color; }

  // Shakes the drawn view by up to `amplitude` world units, fading out over `seconds` of game
  // time from now; a new shake replaces one still running.
  void Shake(float amplitude, float seconds);
  // Where the view is drawn from now, relative to the camera's position (zero when still).
  Vec2 ShakeOffset() const;

  // Screen pixels (origin top left, y down) of a world point.
  Vec2 WorldToScreen(Vec3 world) const;
  // The world point (z = 0) under a screen pixel.
  Vec3 ScreenToWorld(Vec2 screen) const;
  // Width and height of the view in world units.
  Vec2 ViewSize() const;
  // Screen pixels per world unit.
  float PixelsPerUnit() const;

  // The screen size the camera maps to: the Renderer's output when one is registered, else the
  // size set here (the reference portrait size by default, for runs without a window).
  Vec2 ScreenSize() const;
  void SetFallbackScreenSize(Vec2 pixels) { fallbackScreenSize_ = pixels; }

 private:
  float orthographicSize_ = 5.0f;
  Color backgroundColor_{49, 77, 121, 255};
  Vec2 fallbackScreenSize_ = kReferencePortraitSize;
  float shakeAmplitude_ = 0.0f;
  float shakeSeconds_ = 0.0f;
  double shakeStart_ = 0.0;
};

}  // namespace eng
