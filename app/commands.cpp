#include "app/commands.h"

#include "app/game_host.h"
#include "app/screenshot_key.h"
#include "engine/platform/display.h"
#include "src/game/game_manager.h"

namespace skyvolley {
bool RunCommands(GameHost& host, eng::Display& display, ScreenshotKey& screenshots) {
  bool stay = true;
  for (eng::Command command : host.Input().TakeCommands()) {
    switch (command) {
      case eng::Command::Back: {
        const Tovani::GameManager* controller = Tovani::FindGameManager(host.Engine().GetScene());
        if (controller == nullptr || !controller->IsGameStarted()) stay = false;
        break;
      }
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
