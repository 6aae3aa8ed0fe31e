// UIFingerBase: the finger hint of the main menu; it leaves ("IsExit") when a run starts.
// Needs an Animator on its own object.
#pragma once

#include "src/ui/ui_exit_on_game_start.h"

namespace Tovani {

class UIFingerBase : public UIExitOnGameStart {};

}  // namespace Tovani
