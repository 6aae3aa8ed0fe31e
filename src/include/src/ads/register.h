// Registers the ad service hub, its three adapters and the offline stand-in networks.
#pragma once

#include "engine/content/fields_fwd.h"

void RegisterAdComponents(eng::ComponentRegistry& registry);
