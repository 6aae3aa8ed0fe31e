// Registers the cosmetics store screen.
#pragma once

#include "engine/content/fields.h"

void RegisterStoreComponents(eng::ComponentRegistry& registry);
