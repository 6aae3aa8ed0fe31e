#include "engine/render/render_components.h"

#include "engine/render/camera.h"
#include "engine/render/camera_shake.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_display.h"
#include "engine/render/world_text.h"

namespace eng {

void RegisterRenderComponents(ComponentRegistry& registry) {
  registry.Add<SpriteDisplay>("SpriteDisplay");
  registry.Add<Camera>("Camera");
  registry.Add<CameraShake>("CameraShake");
  registry.Add<WorldText>("WorldText");
  registry.Add<ParticleEmitter>("ParticleEmitter");
}

}  // namespace eng
