#include "src/level/generator.h"

#include <algorithm>
#include <cstdint>

#include "engine/content/fields.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "src/game/data.h"
#include "src/game/game_manager.h"
#include "src/game/run_report.h"
#include "src/game/saturating.h"
#include "src/level/block.h"
#include "src/player/camera_behaviour.h"

namespace Tovani {
void Generator::Describe(eng::Fields<Generator>& f) {
  f("_player", &Generator::_player);
  f("_cameraBehaivour", &Generator::_cameraBehaivour);
  f("_blockTemplate", &Generator::_blockTemplate);
  f("_distanceBetweenBlocks", &Generator::_distanceBetweenBlocks);
  f("_powerUpSpeedTemplate", &Generator::_powerUpSpeedTemplate);
  f("_powerUpPowerTemplate", &Generator::_powerUpPowerTemplate);
  f("_powerUpTripleTemplate", &Generator::_powerUpTripleTemplate);
  f("_distanceBetweenPowerUps", &Generator::_distanceBetweenPowerUps);
}

void Generator::OnStart() {
  if (eng::SceneObject* player = _player.Get()) {
    const float y = player->Position().y;
    _currentBlockPositionY = y + kFirstRowDistances * _distanceBetweenBlocks;
    _lastPlayerPositionForBlock = y;
    _lastPlayerPositionPowerUp = y;
  } else {
    eng::log::Get("level").error("Generator \"{}\": _player names no object", Object().Name());
  }
  GameManager* game = FindGameManager(GetScene());
  _gameManager = eng::Ref<GameManager>(game);
  if (game != nullptr) game->AddNotifier(this);
}

void Generator::OnGameStart() {
  _withSound = Data::IsSoundOn();
  const float speed = Data::GetShootingSpeed();
  const float power = static_cast<float>(Data::GetShootingPower());
  const int v = ClampToInt(speed * power);
  _minBlockXP = v < kLeastMin ? kRaisedMin : v;
  const int w = ClampToInt(speed * power * kMaxPerProduct);
  _maxBlockXP = w < kLeastMax ? kRaisedMax : w;
  GenerateBlocks(kNarrowRow, kWallRows);
}

void Generator::OnGameEnd() {}

void Generator::OnFrame() {
  if (CheckPlayerPositionBlock()) {
    GenerateBlocks(_generationCount > kNarrowGenerations ? kWideRow : kNarrowRow, 1);
    if (auto* report = GetEngine().FindService<RunReport>()) ++report->rows;
  }
  if (CheckPlayerPositionPowerUp()) GeneratePowerUp();
}

void Generator::GenerateBlocks(int blocksCountInOneLine, int linesCount) {
  const CameraBehaviour* view = _cameraBehaivour.Get();
  if (view == nullptr || _blockTemplate == nullptr) {
    eng::log::Get("level").error("Generator \"{}\": {} is not set", Object().Name(),
                                 view == nullptr ? "_cameraBehaivour" : "_blockTemplate");
    return;
  }
  const int n = blocksCountInOneLine;
  const float width = view->WorldScreenWidth();
  const float left = view->BoundsWidth().x;
  const float size = width / static_cast<float>(n);
  const float firstX = left + width / static_cast<float>(2 * n);
  for (int line = 0; line < linesCount; ++line) {
    for (int j = 0; j < n; ++j) {
      eng::SceneObject& clone = GetScene().Clone(*_blockTemplate);
      Block* block = clone.GetComponent<Block>();
      if (block == nullptr) {
        eng::log::Get("level").error("{}: the block template has no Block component",
                                     _blockTemplate->Source());
        GetScene().Destroy(clone);
        return;
      }
      block->SetSize(size);
      block->SetPosition(firstX + static_cast<float>(j) * size, _currentBlockPositionY);
      block->WithSound(_withSound);
      int hp = GetRandomBlockHP();
      if (_generationCount == 0) hp = std::max(1, hp / kWallHpDivisor);
      block->SetColorAndHP(hp);
    }
    GetEngine().EmitEvent("row", {{"blocks", static_cast<std::int64_t>(n)}});
    if (linesCount != 1) _currentBlockPositionY = _currentBlockPositionY + size;
  }
  ++_generationCount;
  _currentBlockPositionY = _currentBlockPositionY + _distanceBetweenBlocks;
}

int Generator::GetRandomBlockHP() {
  return GetRandom().Range(_minBlockXP, _maxBlockXP);
}

void Generator::GeneratePowerUp() {
  const CameraBehaviour* view = _cameraBehaivour.Get();
  if (view == nullptr) return;
  const int kind = GetRandom().Range(0, kPowerUpKinds);
  const eng::TemplateRef& chosen = kind == 0   ? _powerUpSpeedTemplate
                                   : kind == 1 ? _powerUpPowerTemplate
                                               : _powerUpTripleTemplate;
  if (chosen == nullptr) {
    eng::log::Get("level").error("Generator \"{}\": power-up template {} is not set",
                                 Object().Name(), kind);
    return;
  }
  eng::SceneObject& powerUp = GetScene().Clone(*chosen);
  const float x = GetRandom().Range(view->BoundsWidth().x + kPowerUpMargin,
                                    view->BoundsWidth().y - kPowerUpMargin);
  const float y = _currentBlockPositionY + _distanceBetweenBlocks * kPowerUpRowFraction;
  powerUp.SetPosition({x, y, 0.0f});
}

bool Generator::CheckPlayerPositionBlock() {
  const eng::SceneObject* player = _player.Get();
  if (player == nullptr) return false;
  const float y = player->Position().y;
  if (y > _lastPlayerPositionForBlock + _distanceBetweenBlocks) {
    _lastPlayerPositionForBlock = y;
    return true;
  }
  return false;
}

bool Generator::CheckPlayerPositionPowerUp() {
  const eng::SceneObject* player = _player.Get();
  if (player == nullptr) return false;
  const float y = player->Position().y;
  if (y > _lastPlayerPositionPowerUp + _distanceBetweenPowerUps) {
    _lastPlayerPositionPowerUp = y;
    return true;
  }
  return false;
}

}  // namespace Tovani
