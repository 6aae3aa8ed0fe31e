// The progression components content files may name: the upgrade bar and the bottle panel.
#pragma once

#include "engine/content/fields_fwd.h"

void RegisterProgressionPanels(eng::ComponentRegistry& registry);
