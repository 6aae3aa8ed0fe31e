// UIGameOver: the game-over display; it plays in ("IsGameOver") when a run ends. Needs an
// Animator on its own object by then.
#pragma once

#include "engine/core/component.h"
#include "src/game/igame_notifier.h"

namespace Tovani {

class UIGameOver : public eng::Component, public IGameNotifier {
 public:
  // Registers with the game controller.
  void OnStart() override;
  void OnGameStart() override {}
  // Sets "IsGameOver" on the Animator the object has at this moment.
  void OnGameEnd() override;
};

}  // namespace Tovani
