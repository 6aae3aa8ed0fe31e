#include "engine/render/camera.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"

namespace eng {

Camera* Camera::Main(Scene& scene) {
  auto enabled = [](const Camera& camera) { return camera.IsActiveAndEnabled(); };
  if (SceneObject* tagged = scene.FindFirstActiveWithTag("MainCamera")) {
    if (Camera* camera = tagged->FindComponent<Camera>(enabled)) return camera;
  }
  for (SceneObject* object : scene.Objects()) {
    if (!object->ActiveInHierarchy()) continue;
    for (Camera* camera : object->GetComponents<Camera>()) {
      if (camera->IsActiveAndEnabled()) return camera;
    }
  }
  return nullptr;
}

void Camera::Shake(float amplitude, float seconds) {
  shakeAmplitude_ = amplitude;
  shakeSeconds_ = seconds;
  shakeStart_ = GetTime().time;
}

Vec2 Camera::ShakeOffset() const {
  if (shakeSeconds_ <= 0.0f) return {};
  const float t = static_cast<float>(GetTime().time - shakeStart_);
  if (t < 0.0f || t >= shakeSeconds_) return {};
  // Two unrelated frequencies so the jolt wanders instead of sliding on a line, fading linearly.
  const float fade = 1.0f - t / shakeSeconds_;
  const float a = shakeAmplitude_ * fade;
  return {a * std::sin(t * 2.0f * kPi * 23.0f), a * std::cos(t * 2.0f * kPi * 17.0f)};
}

Vec2 Camera::ScreenSize() const {
  if (const Renderer* renderer = GetEngine().FindService<Renderer>()) {
    return renderer->ScreenSize();
  }
  return fallbackScreenSize_;
}

float Camera::PixelsPerUnit() const {
  return ScreenSize().y / (2.0f * orthographicSize_);
}

Vec2 Camera::ViewSize() const {
  const Vec2 screen = ScreenSize();
  const float height = 2.0f * orthographicSize_;
  return {screen.y > 0.0f ? height * screen.x / screen.y : 0.0f, height};
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
  const Vec2 screen = ScreenSize();
  const float ppu = PixelsPerUnit();
  const Vec3 eye = Object().Position();
  return {screen.x * 0.5f + (world.x - eye.x) * ppu, screen.y * 0.5f - (world.y - eye.y) * ppu};
}

Vec3 Camera::ScreenToWorld(Vec2 pixel) const {
  const Vec2 screen = ScreenSize();
  const float ppu = PixelsPerUnit();
  const Vec3 eye = Object().Position();
  return {eye.x + (pixel.x - screen.x * 0.5f) / ppu, eye.y - (pixel.y - screen.y * 0.5f) / ppu,
          0.0f};
}

}  // namespace eng
