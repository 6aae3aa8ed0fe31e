#include "src/progression/register_panels.h"

#include "engine/content/fields.h"
#include "src/progression/ui_bottle_pannel.h"
#include "src/progression/ui_price_button.h"
#include "src/progression/upgrade_manager.h"

void RegisterProgressionPanels(eng::ComponentRegistry& registry) {
  registry.Add<Tovani::UpgradeManager>("UpgradeManager");
  registry.Add<Tovani::UIBottlePannel>("UIBottlePannel");
  registry.Add<Tovani::UIPriceButton>("UIPriceButton");
}
