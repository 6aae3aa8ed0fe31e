#include "src/ui/register.h"

#include "engine/content/fields.h"
#include "src/ui/game_commands.h"
#include "src/ui/pause_menu.h"
#include "src/ui/resize_bg.h"
#include "src/ui/scene_switch.h"
#include "src/ui/sky_ahead.h"
#include "src/ui/ui_cash_line.h"
#include "src/ui/ui_finger_base.h"
#include "src/ui/ui_game_name.h"
#include "src/ui/ui_game_over.h"
#include "src/ui/ui_main_menu_buttons.h"
#include "src/ui/ui_record.h"
#include "src/ui/ui_score.h"
#include "src/ui/ui_settings_button.h"
#include "src/ui/ui_settings_toggle.h"

void RegisterInterfaceComponents(eng::ComponentRegistry& registry) {
  registry.Add<Tovani::UIFingerBase>("UIFingerBase");
  registry.Add<Tovani::UIGameName>("UIGameName");
  registry.Add<Tovani::UIGameOver>("UIGameOver");
  registry.Add<Tovani::UIRecord>("UIRecord");
  registry.Add<Tovani::UIScore>("UIScore");
  registry.Add<Tovani::UICashLine>("UICashLine");
  registry.Add<UIMainMenuButtons>("UIMainMenuButtons");
  registry.Add<resizeBG>("resizeBG");
  registry.Add<SceneSwitch>("SceneSwitch");
  registry.Add<SkyAhead>("SkyAhead");
  registry.Add<Tovani::UISettingsButton>("UISettingsButton");
  registry.Add<Tovani::UISoundButton>("UISoundButton");
  registry.Add<Tovani::UIVibrationButton>("UIVibrationButton");
  registry.Add<Tovani::PauseMenu>("PauseMenu");
  registry.Add<Tovani::GameCommands>("GameCommands");
}
