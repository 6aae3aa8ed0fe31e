#include "app/registry.h"

#include "engine/anim/register_anim.h"
#include "engine/audio/register_audio.h"
#include "engine/physics/register_physics.h"
#include "engine/render/render_components.h"
#include "engine/ui/register_ui.h"
#include "src/components.h"

namespace skyvolley {

eng::ComponentRegistry BuildRegistry() {
  eng::ComponentRegistry registry;
  eng::RegisterPhysicsComponents(registry);
  eng::RegisterRenderComponents(registry);
  eng::RegisterUiComponents(registry);
  eng::RegisterAnimComponents(registry);
  eng::RegisterAudioComponents(registry);
  RegisterGameComponents(registry);
  return registry;
}

}  // namespace skyvolley
