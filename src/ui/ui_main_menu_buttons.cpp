#include "src/ui/ui_main_menu_buttons.h"

#include "engine/core/scene_object.h"
#include "src/ui/game_listener.h"

void UIMainMenuButtons::OnEnabled() {
  Tovani::RegisterWithGameManager(*this, *this);
}

void UIMainMenuButtons::OnGameStart() {
  const std::size_t count = Object().ChildCount();
  for (std::size_t i = 0; i < count; ++i) Object().Child(i).SetActive(false);
}
