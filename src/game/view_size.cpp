#include "src/game/view_size.h"

#include "engine/core/engine.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"

namespace Tovani {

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

}  // namespace Tovani
