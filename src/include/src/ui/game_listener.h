// Registration of interface widgets with the scene's game controller.
#pragma once

#include "engine/core/component.h"
#include "src/game/igame_notifier.h"

namespace Tovani {

// Registers `listener` with the scene's GameManager; logs a warning naming `self`'s object when
// the scene has none.
void RegisterWithGameManager(const eng::Component& self, IGameNotifier& listener);

}  // namespace Tovani
