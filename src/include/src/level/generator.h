// Generator: lays the level ahead of the climbing cannon.
//
// At the start of a run it fixes the hit-point range of new blocks from the two upgrade levels:
// with p = shooting speed x shooting power in single precision, [trunc(p), trunc(4p)), the lower
// bound raised to 2 when below 1 and the upper to 5 when below 3 (speed 1.0, power 1: [1, 4)).
// Then it lays an opening wall of three touching rows of five blocks whose hit points are
// quartered (at least 1). After that, every frame:
//   - the cannon has risen more than _distanceBetweenBlocks since the last row: one row across
//     the whole view, five blocks (six from the seventh row laid while climbing), d above the
//     last one;
//   - it has risen more than _distanceBetweenPowerUps since the last power-up: one random
//     power-up, at least 0.3 units inside the view, halfway between the next row and the one
//     after it.
// Each row laid is reported as the event {"event":"row","blocks":K}.
//
// Random draws, in order: per block its hit points, then its colour (Block::SetColorAndHP); per
// power-up its kind, then its x.
//
// Content settings: _player (the cannon's object), _cameraBehaivour (the CameraBehaviour of the
// main camera), _blockTemplate, _distanceBetweenBlocks (4.0), _powerUpSpeedTemplate,
// _powerUpPowerTemplate, _powerUpTripleTemplate, _distanceBetweenPowerUps (25.0).
#pragma once

#include "engine/content/fields_fwd.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "src/game/igame_notifier.h"

namespace Tovani {

class CameraBehaviour;
class GameManager;

class Generator : public eng::Component, public IGameNotifier {
 public:
  // The first row lies this many block distances above the cannon.
  static constexpr float kFirstRowDistances = 2.0f;
  // The hit-point range: [p, kMaxPerProduct x p) of p = speed x power, truncated; a lower bound
  // below kLeastMin becomes kRaisedMin, an upper bound below kLeastMax becomes kRaisedMax.
  static constexpr float kMaxPerProduct = 4.0f;
  static constexpr int kLeastMin = 1;
  static constexpr int kRaisedMin = 2;
  static constexpr int kLeastMax = 3;
  static constexpr int kRaisedMax = 5;
  // The opening wall: kWallRows touching rows of kNarrowRow blocks, hit points divided by
  // kWallHpDivisor (at least 1).
  static constexpr int kWallRows = 3;
  static constexpr int kWallHpDivisor = 4;
  // Rows laid while climbing have kNarrowRow blocks until kNarrowGenerations rows have been laid
  // (the wall counts as one), kWideRow after.
  static constexpr int kNarrowRow = 5;
  static constexpr int kWideRow = 6;
  static constexpr int kNarrowGenerations = 6;
  // A power-up's centre stays this far inside the view's sides and lies this fraction of a
  // block distance above the next row.
  static constexpr float kPowerUpMargin = 0.3f;
  static constexpr float kPowerUpRowFraction = 0.5f;
  // Kinds of power-up drawn from: speed, power, triple.
  static constexpr int kPowerUpKinds = 3;

  static void Describe(eng::Fields<Generator>& f);

  // Fixes the first row's height and the trigger heights from the cannon; registers with the
  // game controller.
  void OnStart() override;
  // Fixes the hit-point range of the run and lays the opening wall.
  void OnGameStart() override;
  // Nothing: what was laid stays, and the cannon's end stops the triggers.
  void OnGameEnd() override;
  // A row, then a power-up, as the cannon's climb asks.
  void OnFrame() override;

  // Hit points of new blocks: [MinBlockXP, MaxBlockXP).
  int MinBlockXP() const { return _minBlockXP; }
  int MaxBlockXP() const { return _maxBlockXP; }
  // World y of the next row.
  float CurrentBlockPositionY() const { return _currentBlockPositionY; }
  // Completed GenerateBlocks calls (the opening wall is the first).
  int GenerationCount() const { return _generationCount; }

 private:
  // Lays `linesCount` rows of `blocksCountInOneLine` blocks at _currentBlockPositionY.
  void GenerateBlocks(int blocksCountInOneLine, int linesCount);
  int GetRandomBlockHP();
  void GeneratePowerUp();
  bool CheckPlayerPositionBlock();
  bool CheckPlayerPositionPowerUp();

  eng::Ref<eng::SceneObject> _player;
  eng::Ref<CameraBehaviour> _cameraBehaivour;
  eng::TemplateRef _blockTemplate;
  float _distanceBetweenBlocks = 4.0f;
  float _currentBlockPositionY = 0.0f;
  float _lastPlayerPositionForBlock = 0.0f;
  int _generationCount = 0;
  int _minBlockXP = 0;
  int _maxBlockXP = 0;
  eng::TemplateRef _powerUpSpeedTemplate;
  eng::TemplateRef _powerUpPowerTemplate;
  eng::TemplateRef _powerUpTripleTemplate;
  float _distanceBetweenPowerUps = 25.0f;
  float _lastPlayerPositionPowerUp = 0.0f;
  bool _withSound = false;
  eng::Ref<GameManager> _gameManager;
};

}  // namespace Tovani
