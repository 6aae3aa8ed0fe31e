// The animation components content files may name.
#pragma once

namespace eng {

class ComponentRegistry;

// Registers "Animator".
void RegisterAnimComponents(ComponentRegistry& registry);

}  // namespace eng
