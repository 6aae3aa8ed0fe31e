// UIGameName: the game title; it leaves ("IsExit") when a run starts.
// Needs an Animator on its own object.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "src/game/igame_notifier.h"

namespace eng {
class Animator;
}

namespace Tovani {

class UIGameName : public eng::Component, public IGameNotifier {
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
