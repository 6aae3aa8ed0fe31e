#include "src/ui/game_listener.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "src/game/game_manager.h"

namespace Tovani {

void RegisterWithGameManager(const eng::Component& self, IGameNotifier& listener) {
  if (GameManager* controller = FindGameManager(self.GetScene())) {
    controller->AddNotifier(&listener);
    return;
  }
  eng::log::Get("game").warn("{}: no active object tagged GameManager to register with",
                             self.Object().Name());
}

}  // namespace Tovani
