// Every component type of the game, registered under the names content files use.
#pragma once

#include "engine/content/fields_fwd.h"

// Registers the components of every subsystem of the game.
void RegisterGameComponents(eng::ComponentRegistry& registry);
