// Every component type that content files may name: the engine's and the game's.
#pragma once

#include "engine/content/fields.h"

namespace skyvolley {

eng::ComponentRegistry BuildRegistry();

}  // namespace skyvolley
