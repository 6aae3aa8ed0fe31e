#include "src/ui/game_commands.h"

#include "engine/core/scene.h"
#include "src/game/game_manager.h"
#include "src/ui/pause_menu.h"

namespace Tovani {
namespace {

bool RunGoing(const GameManager* game) {
  return game != nullptr && game->IsRunGoing();
}

}  // namespace

bool GameCommands::Back() {
  GameManager* game = FindGameManager(GetScene());
  if (RunGoing(game)) {
    if (PauseMenu* pause = FindPauseMenu(GetScene())) pause->Pause();
    return true;
  }
  if (game != nullptr && game->IsGameFinished()) {
    game->Replay();
    return true;
  }
  return false;
}

void GameCommands::Pause() {
  PauseMenu* pause = FindPauseMenu(GetScene());
  if (pause != nullptr && RunGoing(FindGameManager(GetScene()))) pause->TogglePause();
}

bool GameCommands::PauseRun() {
  PauseMenu* pause = FindPauseMenu(GetScene());
  return pause != nullptr && pause->Pause();
}

GameCommands* FindGameCommands(const eng::Scene& scene) {
  for (eng::SceneObject* object : scene.Objects()) {
    if (!object->ActiveInHierarchy()) continue;
    if (auto* commands = object->GetComponent<GameCommands>()) return commands;
  }
  return nullptr;
}

}  // namespace Tovani
