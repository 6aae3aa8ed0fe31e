#include "src/ui/pause_menu.h"

#include "engine/content/fields.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "src/game/game_manager.h"

namespace Tovani {

void PauseMenu::Describe(eng::Fields<PauseMenu>& f) {
  f("_overlay", &PauseMenu::_overlay);
}

PauseMenu::PauseMenu() {
  Expose("Resume", &PauseMenu::Resume);
  Expose("GiveUp", &PauseMenu::GiveUp);
}

void PauseMenu::OnStart() {
  if (!_overlay) {
    eng::log::Get("ui").warn("PauseMenu on \"{}\": no _overlay; a pause shows nothing",
                             Object().Name());
  }
  Show(false);
}

void PauseMenu::OnDestroyed() {
  if (_isPaused) GetEngine().SetPaused(false);
}

bool PauseMenu::Pause() {
  if (_isPaused) return true;
  const GameManager* game = FindGameManager(GetScene());
  if (game == nullptr || !game->IsGameStarted() || game->IsGameFinished()) return false;
  _isPaused = true;
  GetEngine().SetPaused(true);
  Show(true);
  GetEngine().EmitEvent("pause", {{"on", std::int64_t{1}}});
  return true;
}

void PauseMenu::Resume() {
  if (!_isPaused) return;
  _isPaused = false;
  GetEngine().SetPaused(false);
  Show(false);
  GetEngine().EmitEvent("pause", {{"on", std::int64_t{0}}});
}

void PauseMenu::GiveUp() {
  Resume();
  GameManager* game = FindGameManager(GetScene());
  if (game == nullptr) return;
  game->EndGame();
  game->Replay();
}

void PauseMenu::TogglePause() {
  if (_isPaused) {
    Resume();
  } else {
    Pause();
  }
}

void PauseMenu::Show(bool shown) {
  if (_overlay) _overlay->SetActive(shown);
}

PauseMenu* FindPauseMenu(const eng::Scene& scene) {
  for (eng::SceneObject* object : scene.Objects()) {
    if (!object->ActiveInHierarchy()) continue;
    if (auto* menu = object->GetComponent<PauseMenu>()) return menu;
  }
  return nullptr;
}

}  // namespace Tovani
