#include "src/game/register.h"

#include "engine/content/fields.h"
#include "src/game/game_manager.h"

void RegisterGameFlowComponents(eng::ComponentRegistry& registry) {
  registry.Add<Tovani::GameManager>("GameManager");
}
