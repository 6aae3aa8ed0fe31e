// UIScore: the score display of a run. Hidden from scene load until the run starts; pulses
// ("Change") at every score increase. The game controller writes its text.
// Needs an Animator on its own object.
#pragma once

#include "engine/core/ref.h"
#include "src/game/igame_notifier.h"
#include "src/game/iscore_display.h"

namespace eng {
class Animator;
}

namespace Tovani {

class UIScore : public IScoreDisplay, public IGameNotifier {
 public:
  // Takes the own Animator, registers with the game controller and hides its object.
  void OnStart() override;
  // Shows its object.
  void OnGameStart() override;
  void OnGameEnd() override {}
  // Plays the state "Change" (the score just grew).
  void OnChange() override;

 private:
  eng::Ref<eng::Animator> _animator;
};

}  // namespace Tovani
