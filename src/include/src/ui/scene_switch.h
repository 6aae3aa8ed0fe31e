// SceneSwitch: the boot loader. timeToSwitch seconds of game time after its object first
// becomes active, it loads the scene sceneIndextoSwitch in the background; the loaded scene
// replaces the boot scene.
#pragma once

#include "engine/content/fields_fwd.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"

class SceneSwitch : public eng::Component {
 public:
  static void Describe(eng::Fields<SceneSwitch>& f);

  // Starts reading the scene ahead and LoadYourAsyncScene.
  void OnStart() override;

  int sceneIndextoSwitch = 1;  // build index of the scene to load
  float timeToSwitch = 3.0f;   // seconds of game time before the load, read at the start

 private:
  // Waits, starts the load, then polls it once right away and once per frame until done.
  eng::Routine LoadYourAsyncScene();
  // Has the scene read on a worker shortly before the load wants it.
  eng::Routine PrepareAhead();
};
