// Registration of the level components (blocks and the level generator).
#pragma once

#include "engine/content/fields_fwd.h"

// Registers "Block" and "Generator" with their settings.
void RegisterLevelComponents(eng::ComponentRegistry& registry);
