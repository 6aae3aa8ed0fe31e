#include "src/progression/ui_bottle_pannel.h"

#include <cstdint>

#include "engine/content/fields.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "src/game/choice_keys.h"
#include "src/ui/game_listener.h"

namespace Tovani {

void UIBottlePannel::Describe(eng::Fields<UIBottlePannel>& f) {
  f("bottlePannel", &UIBottlePannel::bottlePannel);
}
namespace {

int StoredBottle(eng::Engine& engine) {
  return engine.GetService<eng::Prefs>().GetInt(ChoiceKeys::SelectedBottle,
                                                ChoiceKeys::kDefaultChoice);
}

}  // namespace

UIBottlePannel::UIBottlePannel() {
  Expose("SelectBottle", &UIBottlePannel::SelectBottle,
         eng::ArgRange{ChoiceKeys::kDefaultChoice, ChoiceKeys::kMostChoices});
}

void UIBottlePannel::OnStart() {
  RegisterWithGameManager(*this, *this);
  if (!bottlePannel) {
    eng::log::Get("progression").error("{}: bottlePannel names no object", Object().Name());
  }
  Init_Bottles();
}

void UIBottlePannel::Init_Bottles() {
  if (!bottlePannel) return;
  const int selected = StoredBottle(GetEngine());
  const std::size_t count = bottlePannel->ChildCount();
  for (std::size_t i = 0; i < count; ++i) {
    auto* button = bottlePannel->Child(i).GetComponent<eng::Button>();
    if (button == nullptr) continue;
    button->SetInteractable(static_cast<std::int64_t>(i) + 1 != selected);
  }
}

void UIBottlePannel::SelectBottle(int a) {
  if (!bottlePannel) return;
  const auto count = static_cast<std::int64_t>(bottlePannel->ChildCount());
  if (count < a) a = static_cast<int>(count);
  GetEngine().GetService<eng::Prefs>().SetInt(ChoiceKeys::SelectedBottle, a);
  GetEngine().EmitEvent("bottle", {{"n", std::int64_t{a}}});
  Init_Bottles();
}

void UIBottlePannel::OnGameStart() {
  Object().SetActive(false);
}

}  // namespace Tovani
