// UIGameName: the game title; it leaves ("IsExit") when a run starts.
// Needs an Animator on its own object.
#pragma once

#include "src/ui/ui_exit_on_game_start.h"

namespace Tovani {

class UIGameName : public UIExitOnGameStart {};

}  // namespace Tovani
