#include "src/components.h"

#include "engine/content/fields.h"
#include "src/ads/register.h"
#include "src/game/register.h"
#include "src/level/register.h"
#include "src/player/register.h"
#include "src/progression/register_panels.h"
#include "src/progression/register_store.h"
#include "src/ui/register.h"

void RegisterGameComponents(eng::ComponentRegistry& registry) {
  RegisterGameFlowComponents(registry);
  RegisterInterfaceComponents(registry);
  RegisterPlayerComponents(registry);
  RegisterLevelComponents(registry);
  RegisterAdComponents(registry);
  RegisterStoreComponents(registry);
  RegisterProgressionPanels(registry);
}
