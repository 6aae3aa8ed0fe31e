// SkyAhead: on the boot card, has the next scene's sky rasterised before that scene lands.
// `after` seconds of game time after its object first becomes active, it asks the renderer for
// `sprite` at the size the game scene's background fit (BackgroundScale) gives it under a camera
// of `orthographicSize`, so the scene's first frame only copies its largest picture in instead
// of waiting for it. Nothing shows the difference; a sky drawn at another size (another screen
// size than expected) is rasterised then as before, and the one made ahead is let go.
#pragma once

#include "engine/content/fields_fwd.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/render/sprite.h"

class SkyAhead : public eng::Component {
 public:
  static void Describe(eng::Fields<SkyAhead>& f);

  void OnStart() override;

  eng::SpriteRef sprite;          // the sky the next scene's background shows when it lands
  float orthographicSize = 5.0f;  // of the next scene's main camera
  float after = 0.0f;             // seconds of game time before asking

 private:
  eng::Routine AskAhead();
};
