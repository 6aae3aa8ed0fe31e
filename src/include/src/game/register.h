// Registration of the game-flow components (the game controller).
#pragma once

#include "engine/content/fields_fwd.h"

void RegisterGameFlowComponents(eng::ComponentRegistry& registry);
