// Registration of the player and shooting components: the cannon, the touch pad, balls, the
// ball sink, the climbing camera and power-ups.
#pragma once

#include "engine/content/fields_fwd.h"

// Registers "PlayerBehaviour", "Touchpad", "Ball", "BallDestructor", "CameraBehaviour" and
// "PowerUp" with their settings.
void RegisterPlayerComponents(eng::ComponentRegistry& registry);
