// UIExitOnGameStart: a menu widget that leaves ("IsExit") when a run starts. The shared
// behaviour of UIGameName and UIFingerBase, which content files name apart.
// Needs an Animator on its own object.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "src/game/igame_notifier.h"

namespace eng {
class Animator;
}

namespace Tovani {

class UIExitOnGameStart : public eng::Component, public IGameNotifier {
 public:
  // Takes the own Animator and registers with the game controller.
  void OnStart() override;
  // Sets "IsExit".
  void OnGameStart() override;
  void OnGameEnd() override {}

 private:
  eng::Ref<eng::Animator> _animator;
};

}  // namespace Tovani
