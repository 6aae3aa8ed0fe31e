#include "app/commands.h"

#include <SDL.h>

#include <filesystem>
#include <string>

#include "app/game_host.h"
#include "engine/platform/display.h"
#include "src/game/game_manager.h"

namespace skyvolley {
namespace {

// A new file in <data dir>/screenshots named after the time.
std::filesystem::path ScreenshotPath(const std::filesystem::path& dataDir) {
  const std::filesystem::path folder = dataDir / "screenshots";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return folder / ("skyvolley-" + std::to_string(SDL_GetTicks64()) + ".png");
}

}  // namespace

bool RunCommands(GameHost& host, eng::Display& display) {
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
        eng::SaveScreenshot(display.Renderer(), ScreenshotPath(host.Prefs().File().parent_path()));
        break;
    }
  }
  return stay;
}

}  // namespace skyvolley
