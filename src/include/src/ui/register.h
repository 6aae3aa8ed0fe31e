// Registration of the interface components: status widgets, background fitting, boot loader.
#pragma once

#include "engine/content/fields_fwd.h"

void RegisterInterfaceComponents(eng::ComponentRegistry& registry);
