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

PlayField UiField(const Engine& engine) {
  if (const Renderer* renderer = engine.FindService<Renderer>()) {
    if (const PlayField field = renderer->Field(); HasArea(field.size)) return field;
  }
  if (const Platform* platform = engine.FindService<Platform>()) {
    if (const PlayField field = platform->Field(); HasArea(field.size)) return field;
  }
  return {{}, kFallbackUiScreen};
}

Vec2 UiScreenSize(const Engine& engine) {
  return UiField(engine).size;
}

}  // namespace eng
