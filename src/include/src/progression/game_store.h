// GameStore: the cosmetics store screen of the main menu. The player chooses a shooter, a theme
// and a ball colour for the next runs (every item is free), sees the cash held and may watch a
// rewarded video for the cash reward of the ad service hub.
//
// The game controller opens it by activating its object (GameManager::OpenStore); BackToMM
// closes it. Each opening shows a random page and presents the three categories and the cash;
// while open, the cash line and the watch-video button are refreshed every frame (the reward of
// a video watched meanwhile shows at once).
//
// Each holder (shooterPannel, themesPannel, ballsPannel) has one child per item, in item order;
// each item carries a Button, and its first child is a label with a Label, shown only on the
// chosen item and reading "Selected". Choices are stored under the choice keys (choice_keys.h).
//
// Scene settings: shooterStore, themesStore, ballsStore, shooterPannel, themesPannel, ballsPannel,
// cashText, watchVideoAd. Button bindings: ShooterButton, ThemesButton, BallsButton,
// SelectShooter(n), SelectThemes(n), SelectBalls(n) (n from 1 to ChoiceKeys::kMostChoices),
// WatchVideoToDoubleCash, BackToMM.
#pragma once

#include <string>

#include "engine/content/fields_fwd.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/label.h"

namespace Tovani {

class GameStore : public eng::Component {
 public:
  GameStore();
  static void Describe(eng::Fields<GameStore>& f);

  // Opening: a random page, the three categories, the cash line.
  void OnEnabled() override;
  // While open: the cash line, then the watch-video button from the hub's availability.
  void OnLateFrame() override;

  // Tabs: show one page, hide the other two.
  void ShooterButton();
  void ThemesButton();
  void BallsButton();
  // Chooses item `a` (1-based; a number past the last item chooses the last) and presents the
  // category again.
  void SelectShooter(int a);
  void SelectThemes(int a);
  void SelectBalls(int a);
  // Asks the hub for a rewarded video; the hub pays the reward when the video was watched.
  void WatchVideoToDoubleCash();
  // Closes the store.
  void BackToMM();

  eng::Ref<eng::SceneObject> shooterStore;
  eng::Ref<eng::SceneObject> themesStore;
  eng::Ref<eng::SceneObject> ballsStore;
  eng::Ref<eng::SceneObject> shooterPannel;
  eng::Ref<eng::SceneObject> themesPannel;
  eng::Ref<eng::SceneObject> ballsPannel;
  eng::Ref<eng::Label> cashText;
  eng::Ref<eng::SceneObject> watchVideoAd;

 private:
  void Init_Store();
  void Init_Shooter();
  void Init_Themes();
  void Init_Balls();
  void Init_Cash() const;
  void Init_WatchVideoButton() const;
  // The presentation of one category: only the stored item is marked and not tappable.
  void Present(const eng::Ref<eng::SceneObject>& holder, const std::string& key);
  // Stores the (clamped) choice, reports it and presents the category.
  void Select(const eng::Ref<eng::SceneObject>& holder, const std::string& key,
              const char* category, int a);
  void ShowPage(const eng::Ref<eng::SceneObject>& shown, const eng::Ref<eng::SceneObject>& hidden1,
                const eng::Ref<eng::SceneObject>& hidden2);
};

}  // namespace Tovani
