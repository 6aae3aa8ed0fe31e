#include "src/player/player_behaviour.h"

#include "engine/audio/audio_source.h"
#include "engine/content/fields.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_display.h"
#include "src/game/data.h"
#include "src/game/game_manager.h"
#include "src/game/run_report.h"
#include "src/game/tags.h"
#include "src/player/camera_behaviour.h"
#include "src/player/power_up.h"
#include "src/player/touchpad.h"
#include "src/ui/vibration_manager.h"

namespace Tovani {
namespace {

spdlog::logger& Log() {
  return eng::log::Get("player");
}

}  // namespace

PlayerBehaviour::PlayerBehaviour() {
  Expose("GenerateBall", &PlayerBehaviour::GenerateBall);
  Expose("DeactivateSpeed", &PlayerBehaviour::DeactivateSpeed);
  Expose("DeactivatePower", &PlayerBehaviour::DeactivatePower);
  Expose("DeactivateTriple", &PlayerBehaviour::DeactivateTriple);
}

void PlayerBehaviour::Describe(eng::Fields<PlayerBehaviour>& f) {
  f("_cameraBehaviour", &PlayerBehaviour::_cameraBehaviour);
  f("_touchpad", &PlayerBehaviour::_touchpad);
  f("_straightBallTemplate", &PlayerBehaviour::_straightBallTemplate);
  f("_leftBallTemplate", &PlayerBehaviour::_leftBallTemplate);
  f("_rightBallTemplate", &PlayerBehaviour::_rightBallTemplate);
  f("_ballSound", &PlayerBehaviour::_ballSound);
  f("_crashParticle", &PlayerBehaviour::_crashParticle);
  f("_ballPositions", &PlayerBehaviour::_ballPositions);
  f("_leftTriplePositions", &PlayerBehaviour::_leftTriplePositions);
  f("_centerTriplePositions", &PlayerBehaviour::_centerTriplePositions);
  f("_rightTriplePositions", &PlayerBehaviour::_rightTriplePositions);
  f("_speedSkin", &PlayerBehaviour::_speedSkin);
  f("_powerSkin", &PlayerBehaviour::_powerSkin);
  f("_tripleSkin", &PlayerBehaviour::_tripleSkin);
  f("_shootingSpeed", &PlayerBehaviour::_shootingSpeed);
  f("_withData", &PlayerBehaviour::_withData);
}

void PlayerBehaviour::OnStart() {
  if (auto* collider = Object().GetComponent<eng::Collider2D>()) collider->SetTrigger(false);

  _rb2D = eng::Ref<eng::Rigidbody2D>(Object().GetComponent<eng::Rigidbody2D>());
  if (_rb2D) {
    _rb2D->SetBodyType(eng::Rigidbody2D::BodyType::Dynamic);
    _rb2D->SetGravityScale(0.0f);
    _rb2D->SetContinuous(true);
  }

  // The picture present now decides the offset; the shooter put in place at run start does not.
  if (const auto* display = Object().GetComponent<eng::SpriteDisplay>()) {
    _borderOffset = 0.5f * display->Bounds().x;
  }

  _gameManager = eng::Ref<GameManager>(FindGameManager(GetScene()));
  if (_gameManager) _gameManager->AddNotifier(this);
  ReportMissingContent();
}

void PlayerBehaviour::ReportMissingContent() const {
  const auto missing = [this](const char* what) {
    Log().error("cannon \"{}\": missing {}", Object().Name(), what);
  };
  if (Object().GetComponent<eng::Collider2D>() == nullptr) missing("a collider");
  if (!_rb2D) missing("a Rigidbody2D");
  if (!_gameManager) missing("a game controller tagged GameManager");
  if (!_cameraBehaviour) missing("_cameraBehaviour");
  if (!_touchpad) missing("_touchpad");
  if (!_straightBallTemplate) missing("_straightBallTemplate");
  if (!_leftBallTemplate) missing("_leftBallTemplate");
  if (!_rightBallTemplate) missing("_rightBallTemplate");
  if (!_crashParticle) missing("_crashParticle");
}

bool PlayerBehaviour::IsRunGoing() const {
  return _gameManager && _gameManager->IsRunGoing();
}

void PlayerBehaviour::OnGameStart() {
  if (_withData) {
    _shootingSpeed = Data::GetShootingSpeed();
    _shootingPower = Data::GetShootingPower();
    _withSound = Data::IsSoundOn();
    _withVibration = Data::IsVibrationOn();
  }
  GenerateBall();
}

void PlayerBehaviour::OnFrame() {
  if (IsRunGoing()) CheckBounds();
}

void PlayerBehaviour::OnPhysicsStep() {
  if (IsRunGoing()) MovePlayerHorizontal();
}

void PlayerBehaviour::CheckBounds() {
  if (!_cameraBehaviour) return;
  const float x = Object().Position().x;
  const eng::Vec2 bounds = _cameraBehaviour->BoundsWidth();
  const float o = _borderOffset;
  if (x > bounds.y - o) {
    Object().SetPosition(GetPositionX(bounds.y - o));
  } else if (x < bounds.x + o) {
    Object().SetPosition(GetPositionX(bounds.x + o));
  }
}

void PlayerBehaviour::MovePlayerHorizontal() {
  if (!_rb2D || !_touchpad) return;
  // The pad's value is the speed itself; the climb moves the object, so no vertical velocity.
  _rb2D->SetVelocity({_touchpad->HorizontalValue(), 0.0f});
}

eng::Vec3 PlayerBehaviour::GetPositionX(float x) const {
  eng::Vec3 position = Object().Position();
  position.x = x;
  return position;
}

void PlayerBehaviour::OnTriggerBegin(eng::SceneObject& other) {
  if (other.CompareTag(Tags::Block)) {
    if (_gameManager) _gameManager->EndGame();
    return;
  }
  if (!other.CompareTag(Tags::PowerUp)) return;
  if (const auto* p = other.GetComponent<PowerUp>()) {
    switch (p->PowerType()) {
      case PowerUp::PowerUpType::TRIPLE:
        ActivateTriple(*p);
        break;
      case PowerUp::PowerUpType::POWER:
        ActivatePower(*p);
        break;
      case PowerUp::PowerUpType::SPEED:
        ActivateSpeed(*p);
        break;
    }
    GetEngine().EmitEvent("pickup", {{"type", std::string(PowerUp::TypeName(p->PowerType()))}});
    if (auto* report = GetEngine().FindService<RunReport>()) ++report->pickups;
  } else {
    Log().error("\"{}\" is tagged PowerUp but has no PowerUp component", other.Name());
  }
  GetScene().Destroy(other);
}

void PlayerBehaviour::OnGameEnd() {
  if (_withVibration) VibrationManager::VibrateGameOver();
  LeaveCrashEffect();
  CancelScheduled("GenerateBall");
  // Gone at the end of this frame; the boost expiries scheduled on it never run.
  GetScene().Destroy(Object());
}

void PlayerBehaviour::LeaveCrashEffect() {
  if (!_crashParticle) return;
  eng::SceneObject& effect = GetScene().Clone(*_crashParticle);
  effect.SetPosition(Object().Position());
  auto* emitter = effect.GetComponent<eng::ParticleEmitter>();
  if (emitter == nullptr) {
    Log().error("crash effect \"{}\" has no ParticleEmitter", effect.Name());
    GetScene().Destroy(effect);
    return;
  }
  emitter->Emit(kCrashParticles);
  GetScene().Destroy(effect, emitter->Duration());
}

}  // namespace Tovani
