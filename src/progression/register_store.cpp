#include "src/progression/register_store.h"

#include "engine/content/fields.h"
#include "src/progression/game_store.h"

void RegisterStoreComponents(eng::ComponentRegistry& registry) {
  registry.Add<Tovani::GameStore>("GameStore");
}
