// PauseMenu: stops a run behind an overlay until the player resumes or gives the run up.
//
// Content setting: "_overlay" (the overlay object, inactive until a pause; its Resume button calls
// "Resume", its Menu button "GiveUp"). The component's own object stays active.
//
// Pause() during a run (started, not finished) pauses the engine (no game time passes: physics,
// the climb, the volleys' schedule and every timed wait stand still) and shows the overlay. It
// stays paused, whatever the window does, until Resume(). GiveUp() ends the run as a crash does
// (the score paid once) and reloads the game scene as Replay does. A scene load while paused
// unpauses the engine.
#pragma once

#include "engine/content/fields_fwd.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace eng {
class Scene;
}

namespace Tovani {

class PauseMenu : public eng::Component {
 public:
  static void Describe(eng::Fields<PauseMenu>& f);

  PauseMenu();

  // Pauses a run that is going on; false (and nothing done) in the menu or after the end.
  bool Pause();
  // Back to the run, where it stood.
  void Resume();
  // Ends the paused run as a crash would and reloads the game scene.
  void GiveUp();
  // Pause() when going, Resume() when paused.
  void TogglePause();
  bool IsPaused() const { return _isPaused; }

  void OnStart() override;
  void OnDestroyed() override;

 private:
  void Show(bool shown);

  eng::Ref<eng::SceneObject> _overlay;
  bool _isPaused = false;
};

// The scene's pause menu, or nullptr.
PauseMenu* FindPauseMenu(const eng::Scene& scene);

}  // namespace Tovani
