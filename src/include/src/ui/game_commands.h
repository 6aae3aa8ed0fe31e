// GameCommands: what the game does with a Back or a Pause that no open panel answered.
//
//   Back    in a run: pause it (behind the pause menu); after game over: replay; in the menu:
//           nothing here, so Back() says false and the app leaves
//   Pause   in a run: pause or resume; elsewhere nothing
//
// It lives beside the PauseMenu it pauses with (on the same object); the game controller says
// whether a run is going. No content settings.
#pragma once

#include "engine/core/component.h"

namespace eng {
class Scene;
}

namespace Tovani {

class GameCommands : public eng::Component {
 public:
  // Answers Back; false when the game has nothing to go back to (the menu).
  bool Back();
  // Answers Pause.
  void Pause();
  // Pauses a run that is going (the window lost focus or was minimised); false when no run is
  // going or there is no pause menu.
  bool PauseRun();
};

// The scene's active GameCommands, or nullptr (a scene without a game, such as the boot scene).
GameCommands* FindGameCommands(const eng::Scene& scene);

}  // namespace Tovani
