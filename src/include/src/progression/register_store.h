// Registers the cosmetics store screen.
#pragma once

#include "engine/content/fields_fwd.h"

void RegisterStoreComponents(eng::ComponentRegistry& registry);
