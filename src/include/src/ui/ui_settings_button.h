// UISettingsButton: the menu's settings button. A tap unfolds the toggles of the group, the next
// folds them; when a run starts it plays "Disappear" and folds them.
//
// Needs an Animator on its own object with the parameter "IsShown" and the state "Disappear".
// Content settings: _settignsChildren (the toggle objects, in unfolding order; each needs a
// component implementing IUISettingsChild). Button binding: ShowHide.
#pragma once

#include <vector>

#include "engine/content/fields_fwd.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "src/game/igame_notifier.h"
#include "src/ui/iui_settings_child.h"

namespace eng {
class Animator;
}

namespace Tovani {

class UISettingsButton : public eng::Component, public IGameNotifier {
 public:
  UISettingsButton();
  static void Describe(eng::Fields<UISettingsButton>& f);

  // Checks the group as the scene is built: an entry without an IUISettingsChild is logged as
  // "UISettingsButton: child number <i> does not have IUISettingsChild script." and cleared.
  void OnCreate() override;
  // Takes the own Animator, registers with the game controller and collects the toggles.
  void OnStart() override;

  // Unfolds the group when folded, folds it when unfolded.
  void ShowHide();
  // Plays "Disappear" and folds every toggle.
  void OnGameStart() override;
  void OnGameEnd() override {}

  bool IsShown() const { return _isShown; }

 private:
  void Show();
  void Hide();
  void Disappear();

  std::vector<eng::Ref<eng::SceneObject>> _settignsChildren;
  struct Child {
    eng::Ref<eng::SceneObject> object;  // keeps the toggle's lifetime in view
    IUISettingsChild* toggle = nullptr;
  };
  // Calls `call` on every toggle still in the scene, first to last.
  template <class Call>
  void ForEachChild(Call call) const;

  std::vector<Child> _children;
  eng::Ref<eng::Animator> _animator;
  bool _isShown = false;
};

// The IUISettingsChild component of an object, or nullptr.
IUISettingsChild* SettingsChildOf(const eng::SceneObject& object);

}  // namespace Tovani
