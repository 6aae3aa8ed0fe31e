// UIScore: the score display of a run. Hidden from scene load until the run starts; pulses
// ("Change") at every score increase. The game controller writes its text.
// Needs an Animator on its own object.
//
// Scene setting: _plate, the backing drawn under the score so its digits never run into the
// blocks and balls behind them; shown and hidden with the score (it is a sibling drawn before
// the score, so the pulse does not shake it).
#pragma once

#include "engine/content/fields_fwd.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "src/game/igame_notifier.h"
#include "src/game/iscore_display.h"

namespace eng {
class Animator;
}

namespace Tovani {

class UIScore : public IScoreDisplay, public IGameNotifier {
 public:
  static void Describe(eng::Fields<UIScore>& f);

  // Takes the own Animator, registers with the game controller and hides its object and plate.
  void OnStart() override;
  // Shows its object and plate.
  void OnGameStart() override;
  void OnGameEnd() override {}
  // Plays the state "Change" (the score just grew).
  void OnChange() override;

 private:
  void Show(bool shown);

  eng::Ref<eng::Animator> _animator;
  eng::Ref<eng::SceneObject> _plate;
};

}  // namespace Tovani
