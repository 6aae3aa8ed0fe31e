// The render module's components, for content files.
#pragma once

#include "engine/content/fields.h"

namespace eng {

// Registers "SpriteDisplay", "Camera", "WorldText" and "ParticleEmitter".
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace eng
