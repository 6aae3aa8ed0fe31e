#include "engine/ui/internal/ui_screen.h"

#include "engine/core/engine.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"

namespace eng {
namespace {

bool HasArea(Vec2 size) {
  return size.x > 0.0f && size.y > 0.0f;
}

}  // namespace

Vec2 UiScreenSize(const Engine& engine) {
  if (const Renderer* renderer = engine.FindService<Renderer>()) {
    if (const Vec2 size = renderer->ScreenSize(); HasArea(size)) return size;
  }
  if (const Platform* platform = engine.FindService<Platform>()) {
    if (const Vec2 size = platform->ScreenSize(); HasArea(size)) return size;
  }
  return kFallbackUiScreen;
}

}  // namespace eng
