#include "app/commands.h"

#include "app/game_host.h"
#include "app/screenshot_key.h"
#include "engine/platform/display.h"
#include "src/ui/game_commands.h"

namespace skyvolley {
namespace {

Tovani::GameCommands* GameOf(GameHost& host) {
  return Tovani::FindGameCommands(host.Engine().GetScene());
}

}  // namespace

void FollowWindow(GameHost& host, const eng::WindowState& window) {
  const bool away = window.minimized || !window.focused;
  if (Tovani::GameCommands* game = GameOf(host); away && game != nullptr) game->PauseRun();
  host.Audio().SetMuted(away || host.Engine().Paused());
}

bool RunCommands(GameHost& host, eng::Display& display, ScreenshotKey& screenshots) {
  bool stay = true;
  for (eng::Command command : host.Input().TakeCommands()) {
    switch (command) {
      case eng::Command::Back:
        // No open panel took it; a scene with no game to go back in (the boot card) leaves too.
        if (Tovani::GameCommands* game = GameOf(host); game == nullptr || !game->Back()) {
          stay = false;
        }
        break;
      case eng::Command::Pause:
        if (Tovani::GameCommands* game = GameOf(host)) game->Pause();
        break;
      case eng::Command::ToggleFullscreen:
        display.ToggleFullscreen();
        break;
      case eng::Command::Screenshot:
        screenshots.Take(display.Renderer());
        break;
      case eng::Command::Submit:  // no open panel has a button to press
      case eng::Command::FocusNext:
      case eng::Command::FocusPrevious:
      case eng::Command::FocusLeft:
      case eng::Command::FocusRight:
      case eng::Command::FocusUp:
      case eng::Command::FocusDown:  // no open panel to move the focus in
        break;
    }
  }
  return stay;
}

}  // namespace skyvolley
