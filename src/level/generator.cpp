#include "src/level/generator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/content/fields.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "src/game/data.h"
#include "src/game/game_manager.h"
#include "src/level/block.h"
#include "src/player/camera_behaviour.h"

namespace Tovani {
namespace {

// Truncation toward zero that a stored level out of the int range (or NaN) cannot break.
int TruncateToInt(float value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace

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
    _currentBlockPositionY = y + 2.0f * _distanceBetweenBlocks;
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
  const int v = TruncateToInt(speed * power);
  _minBlockXP = v < 1 ? 2 : v;
  const int w = TruncateToInt(speed * power * 4.0f);
  _maxBlockXP = w < 3 ? 5 : w;
  GenerateBlocks(5, 3);
}

void Generator::OnGameEnd() {}

void Generator::OnFrame() {
  if (CheckPlayerPositionBlock()) GenerateBlocks(_generationCount > 6 ? 6 : 5, 1);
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
      if (_generationCount == 0) hp = std::max(1, hp / 4);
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
  const int kind = GetRandom().Range(0, 3);
  const eng::TemplateRef& chosen = kind == 0   ? _powerUpSpeedTemplate
                                   : kind == 1 ? _powerUpPowerTemplate
                                               : _powerUpTripleTemplate;
  if (chosen == nullptr) {
    eng::log::Get("level").error("Generator \"{}\": power-up template {} is not set",
                                 Object().Name(), kind);
    return;
  }
  eng::SceneObject& powerUp = GetScene().Clone(*chosen);
  const float margin = 0.3f;
  const float x = GetRandom().Range(view->BoundsWidth().x + margin, view->BoundsWidth().y - margin);
  const float y = _currentBlockPositionY + _distanceBetweenBlocks * 0.5f;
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
