#include "app/commands.h"

#include "app/game_host.h"
#include "app/screenshot_key.h"
#include "engine/platform/display.h"
#include "src/game/game_manager.h"
#include "src/ui/pause_menu.h"

namespace skyvolley {
namespace {

Tovani::PauseMenu* PauseMenuOf(GameHost& host) {
  return Tovani::FindPauseMenu(host.Engine().GetScene());
}

}  // namespace

bool RunGoing(GameHost& host) {
  const Tovani::GameManager* controller = Tovani::FindGameManager(host.Engine().GetScene());
  return controller != nullptr && controller->IsGameStarted() && !controller->IsGameFinished();
}

bool PauseRun(GameHost& host) {
  Tovani::PauseMenu* pause = PauseMenuOf(host);
  return pause != nullptr && pause->Pause();
}

void FollowWindow(GameHost& host, const eng::WindowState& window) {
  const bool away = window.minimized || !window.focused;
  if (away) PauseRun(host);
  host.Audio().SetMuted(away || host.Engine().Paused());
}

bool RunCommands(GameHost& host, eng::Display& display, ScreenshotKey& screenshots) {
  bool stay = true;
  for (eng::Command command : host.Input().TakeCommands()) {
    switch (command) {
      case eng::Command::Back:
        // No open panel took it: the menu quits, a run pauses, game over replays.
        if (!RunGoing(host)) {
          Tovani::GameManager* controller = Tovani::FindGameManager(host.Engine().GetScene());
          if (controller != nullptr && controller->IsGameFinished()) {
            controller->Replay();
          } else {
            stay = false;
          }
        } else if (Tovani::PauseMenu* pause = PauseMenuOf(host)) {
          pause->Pause();
        }
        break;
      case eng::Command::Pause:
        if (Tovani::PauseMenu* pause = PauseMenuOf(host); pause != nullptr && RunGoing(host)) {
          pause->TogglePause();
        }
        break;
      case eng::Command::Submit:  // no open panel has a default button to press
        break;
      case eng::Command::ToggleFullscreen:
        display.ToggleFullscreen();
        break;
      case eng::Command::Screenshot:
        screenshots.Take(display.Renderer());
        break;
    }
  }
  return stay;
}

}  // namespace skyvolley
