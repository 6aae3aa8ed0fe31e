// UIBottlePannel: the menu's row of bottle buttons. Tapping one stores its number under
// "SelectedBottle"; the chosen bottle's button is not interactable, every other one is. The panel
// leaves when a run starts.
//
// Content settings: bottlePannel (the object whose children are the bottle buttons, bottle i + 1
// at child i, each with a Button). Button binding: SelectBottle with the bottle's own number
// (1 to ChoiceKeys::kMostChoices).
// Events: "bottle" {n} for every choice stored.
#pragma once

#include "engine/content/fields_fwd.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "src/game/igame_notifier.h"

namespace Tovani {

class UIBottlePannel : public eng::Component, public IGameNotifier {
 public:
  UIBottlePannel();
  static void Describe(eng::Fields<UIBottlePannel>& f);

  // Registers with the game controller and shows the stored choice.
  void OnStart() override;
  // Stores `a`, cut to the number of bottles (no lower bound), and shows it.
  void SelectBottle(int a);
  // Deactivates the panel's own object.
  void OnGameStart() override;
  void OnGameEnd() override {}

  eng::Ref<eng::SceneObject> bottlePannel;

 private:
  // Every bottle button interactable except the stored one (none when it names no bottle).
  void Init_Bottles();
};

}  // namespace Tovani
