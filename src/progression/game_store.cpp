#include "src/progression/game_store.h"

#include "engine/content/fields.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "src/ads/ads_handler.h"
#include "src/game/choice_keys.h"
#include "src/game/compact_number.h"
#include "src/game/data.h"

namespace Tovani {
namespace {

constexpr const char* kSelectedText = "Selected";
constexpr int kPageCount = 3;

void SetActive(const eng::Ref<eng::SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

eng::Prefs& PrefsOf(const eng::Component& c) {
  return c.GetEngine().GetService<eng::Prefs>();
}

}  // namespace

GameStore::GameStore() {
  Expose("ShooterButton", &GameStore::ShooterButton);
  Expose("ThemesButton", &GameStore::ThemesButton);
  Expose("BallsButton", &GameStore::BallsButton);
  constexpr eng::ArgRange kItems{ChoiceKeys::kDefaultChoice, ChoiceKeys::kMostChoices};
  Expose("SelectShooter", &GameStore::SelectShooter, kItems);
  Expose("SelectThemes", &GameStore::SelectThemes, kItems);
  Expose("SelectBalls", &GameStore::SelectBalls, kItems);
  Expose("WatchVideoToDoubleCash", &GameStore::WatchVideoToDoubleCash);
  Expose("BackToMM", &GameStore::BackToMM);
}

void GameStore::Describe(eng::Fields<GameStore>& f) {
  f("shooterStore", &GameStore::shooterStore);
  f("themesStore", &GameStore::themesStore);
  f("ballsStore", &GameStore::ballsStore);
  f("shooterPannel", &GameStore::shooterPannel);
  f("themesPannel", &GameStore::themesPannel);
  f("ballsPannel", &GameStore::ballsPannel);
  f("cashText", &GameStore::cashText);
  f("watchVideoAd", &GameStore::watchVideoAd);
}

void GameStore::OnEnabled() {
  Init_Store();
  Init_Shooter();
  Init_Themes();
  Init_Balls();
  Init_Cash();
}

void GameStore::OnLateFrame() {
  Init_Cash();
  Init_WatchVideoButton();
}

void GameStore::Init_Store() {
  switch (GetRandom().Range(0, kPageCount)) {
    case 0:
      ThemesButton();
      break;
    case 1:
      BallsButton();
      break;
    default:
      ShooterButton();
      break;
  }
}

void GameStore::ShowPage(const eng::Ref<eng::SceneObject>& shown,
                         const eng::Ref<eng::SceneObject>& hidden1,
                         const eng::Ref<eng::SceneObject>& hidden2) {
  SetActive(shown, true);
  SetActive(hidden1, false);
  SetActive(hidden2, false);
}

void GameStore::ShooterButton() {
  ShowPage(shooterStore, ballsStore, themesStore);
}

void GameStore::ThemesButton() {
  ShowPage(themesStore, ballsStore, shooterStore);
}

void GameStore::BallsButton() {
  ShowPage(ballsStore, shooterStore, themesStore);
}

void GameStore::Init_Shooter() {
  Present(shooterPannel, ChoiceKeys::SelectedShooter);
}

void GameStore::Init_Themes() {
  Present(themesPannel, ChoiceKeys::SelectedTheme);
}

void GameStore::Init_Balls() {
  Present(ballsPannel, ChoiceKeys::SelectedBall);
}

void GameStore::Present(const eng::Ref<eng::SceneObject>& holder, const std::string& key) {
  if (!holder) return;
  const int chosen = PrefsOf(*this).GetInt(key, ChoiceKeys::kDefaultChoice);
  for (std::size_t i = 0; i < holder->ChildCount(); ++i) {
    eng::SceneObject& item = holder->Child(i);
    auto* button = item.GetComponent<eng::Button>();
    eng::Label* label = item.ChildCount() > 0 ? item.Child(0).GetComponent<eng::Label>() : nullptr;
    if (button == nullptr || label == nullptr) {
      eng::log::Get("store").warn("store item \"{}\" needs a Button and a label child with a Label",
                                  item.Name());
      continue;
    }
    const bool isChosen = static_cast<std::size_t>(chosen) == i + 1 && chosen >= 1;
    button->SetInteractable(!isChosen);
    item.Child(0).SetActive(isChosen);
    if (isChosen) label->SetText(kSelectedText);
  }
}

void GameStore::Select(const eng::Ref<eng::SceneObject>& holder, const std::string& key,
                       const char* category, int a) {
  if (!holder) return;
  const int count = static_cast<int>(holder->ChildCount());
  if (count < a) a = count;
  PrefsOf(*this).SetInt(key, a);
  GetEngine().EmitEvent("store_select",
                        {{"category", std::string(category)}, {"n", std::int64_t{a}}});
  Present(holder, key);
}

void GameStore::SelectShooter(int a) {
  Select(shooterPannel, ChoiceKeys::SelectedShooter, "shooter", a);
}

void GameStore::SelectThemes(int a) {
  Select(themesPannel, ChoiceKeys::SelectedTheme, "theme", a);
}

void GameStore::SelectBalls(int a) {
  Select(ballsPannel, ChoiceKeys::SelectedBall, "ball", a);
}

void GameStore::Init_Cash() const {
  if (cashText) cashText->SetText(CashLine(Data::GetCash()));
}

void GameStore::Init_WatchVideoButton() const {
  const bool available =
      AdsHandler::_instance != nullptr && AdsHandler::_instance->Is_VideoAdsAvailable();
  SetActive(watchVideoAd, available);
}

void GameStore::WatchVideoToDoubleCash() {
  Data::watchVideoAd = 1;
  if (AdsHandler::_instance != nullptr) AdsHandler::_instance->WatchVideoAd();
}

void GameStore::BackToMM() {
  Object().SetActive(false);
}

}  // namespace Tovani
