#include "src/ui/ui_game_over.h"

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"
#include "src/ui/game_listener.h"

namespace Tovani {

void UIGameOver::OnStart() {
  RegisterWithGameManager(*this, *this);
}

void UIGameOver::OnGameEnd() {
  if (auto* animator = Object().GetComponent<eng::Animator>())
    animator->SetBool("IsGameOver", true);
}

}  // namespace Tovani
