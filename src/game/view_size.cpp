#include "src/game/view_size.h"

#include "engine/core/engine.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"

namespace Tovani {
namespace {

// What a background's scale exceeds the exact fit by, on each axis.
constexpr float kBackgroundOverlap = 0.01f;

}  // namespace

std::optional<eng::Vec2> MainViewSize(eng::Scene& scene) {
  const eng::Camera* camera = eng::Camera::Main(scene);
  if (camera == nullptr) return std::nullopt;
  eng::Vec2 screen = camera->ScreenSize();
  if (const auto* platform = scene.GetEngine().FindService<eng::Platform>()) {
    if (const eng::Vec2 size = platform->ScreenSize(); size.x > 0.0f && size.y > 0.0f) {
      screen = size;
    }
  }
  if (screen.x <= 0.0f || screen.y <= 0.0f) return std::nullopt;
  const float height = 2.0f * camera->OrthographicSize();
  const float width = height / screen.y * screen.x;
  return eng::Vec2{width, height};
}

eng::Vec2 BackgroundScale(eng::Vec2 view, eng::Vec2 bounds) {
  return {view.x / bounds.x + kBackgroundOverlap, view.y / bounds.y + kBackgroundOverlap};
}

}  // namespace Tovani
