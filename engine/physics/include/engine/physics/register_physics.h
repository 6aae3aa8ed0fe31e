// The physics components content files may name.
#pragma once

namespace eng {

class ComponentRegistry;

// Registers "Rigidbody2D", "BoxCollider2D" and "CircleCollider2D" with their settings.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace eng
