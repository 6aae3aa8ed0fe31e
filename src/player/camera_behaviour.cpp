#include "src/player/camera_behaviour.h"

#include "engine/content/fields.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "src/game/game_manager.h"
#include "src/game/view_size.h"

namespace Tovani {

void CameraBehaviour::Describe(eng::Fields<CameraBehaviour>& f) {
  f("_player", &CameraBehaviour::_player);
  f("_gameManager", &CameraBehaviour::_gameManager);
  f("_movementSpeed", &CameraBehaviour::_movementSpeed);
}

void CameraBehaviour::OnCreate() {
  if (const std::optional<eng::Vec2> view = MainViewSize(GetScene())) {
    _worldScreenWidth = view->x;
    _worldScreenHeight = view->y;
    const float x = Object().Position().x;
    _boundsWidth = {x + _worldScreenWidth * -0.5f, x + _worldScreenWidth * 0.5f};
  } else {
    eng::log::Get("player").error("CameraBehaviour on \"{}\": no camera to measure the view",
                                  Object().Name());
  }
  GetEngine().GetTime().targetFrameRate = 60;
}

void CameraBehaviour::OnStart() {
  if (_gameManager) return;
  _gameManager = eng::Ref<GameManager>(FindGameManager(GetScene()));
  eng::log::Get("player").warn(
      "CameraBehaviour on \"{}\": _gameManager is not set; {}", Object().Name(),
      _gameManager ? "using the controller tagged GameManager" : "the view will not climb");
}

void CameraBehaviour::OnFrame() {
  if (!_gameManager || !_gameManager->IsGameStarted() || _gameManager->IsGameFinished()) return;
  const float d = _movementSpeed * GetTime().deltaTime;
  if (_player) _player->Translate({0.0f, d, 0.0f});
  Object().Translate({0.0f, d, 0.0f});
}

}  // namespace Tovani
