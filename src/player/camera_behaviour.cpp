#include "src/player/camera_behaviour.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "src/game/game_manager.h"

namespace Tovani {

void CameraBehaviour::Describe(eng::Fields<CameraBehaviour>& f) {
  f("_player", &CameraBehaviour::_player);
  f("_gameManager", &CameraBehaviour::_gameManager);
  f("_movementSpeed", &CameraBehaviour::_movementSpeed);
}

namespace {

// The screen in pixels: the platform's, or, without a usable one, the size the camera draws to.
eng::Vec2 ScreenPixels(const eng::Engine& engine, const eng::Camera& camera) {
  if (const auto* platform = engine.FindService<eng::Platform>()) {
    const eng::Vec2 size = platform->ScreenSize();
    if (size.x > 0.0f && size.y > 0.0f) return size;
  }
  return camera.ScreenSize();
}

}  // namespace

void CameraBehaviour::OnCreate() {
  eng::Engine& engine = GetEngine();
  const eng::Camera* camera = eng::Camera::Main(GetScene());
  if (camera == nullptr) camera = Object().GetComponent<eng::Camera>();
  if (camera == nullptr) {
    eng::log::Get("player").error("CameraBehaviour on \"{}\": no camera to measure the view",
                                  Object().Name());
  } else {
    const eng::Vec2 screen = ScreenPixels(engine, *camera);
    _worldScreenHeight = 2.0f * camera->OrthographicSize();
    if (screen.y > 0.0f) _worldScreenWidth = _worldScreenHeight / screen.y * screen.x;
    const float x = Object().Position().x;
    _boundsWidth = {x + _worldScreenWidth * -0.5f, x + _worldScreenWidth * 0.5f};
  }
  engine.GetTime().targetFrameRate = 60;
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
