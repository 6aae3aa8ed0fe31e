#include "src/ui/sky_ahead.h"

#include "engine/content/fields.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "src/game/view_size.h"

void SkyAhead::Describe(eng::Fields<SkyAhead>& f) {
  f("sprite", &SkyAhead::sprite);
  f("orthographicSize", &SkyAhead::orthographicSize);
  f("after", &SkyAhead::after);
}

void SkyAhead::OnStart() {
  StartRoutine(AskAhead());
}

eng::Routine SkyAhead::AskAhead() {
  co_await eng::WaitSeconds{after};
  eng::Renderer* renderer = GetEngine().FindService<eng::Renderer>();
  if (renderer == nullptr || sprite == nullptr || !(orthographicSize > 0.0f)) co_return;
  const eng::Vec2 screen = renderer->ScreenSize();
  const eng::Vec2 bounds = sprite->WorldSize();
  if (!(screen.y > 0.0f) || !(bounds.x > 0.0f) || !(bounds.y > 0.0f)) co_return;
  const float viewHeight = 2.0f * orthographicSize;
  const eng::Vec2 view{viewHeight / screen.y * screen.x, viewHeight};
  const eng::Vec2 scale = Tovani::BackgroundScale(view, bounds);
  const float pixelsPerUnit = screen.y / viewHeight;
  renderer->RasteriseAhead(
      sprite, {bounds.x * scale.x * pixelsPerUnit, bounds.y * scale.y * pixelsPerUnit});
}
