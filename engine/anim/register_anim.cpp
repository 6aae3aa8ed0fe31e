#include "engine/anim/register_anim.h"

#include "engine/anim/animator.h"
#include "engine/anim/hit_pop.h"
#include "engine/anim/jolt.h"
#include "engine/anim/token_flight.h"
#include "engine/content/fields.h"

namespace eng {

void RegisterAnimComponents(ComponentRegistry& registry) {
  registry.Add<Animator>("Animator");
  registry.Add<HitPop>("HitPop");
  registry.Add<Jolt>("Jolt");
  registry.Add<TokenFlight>("TokenFlight");
}

}  // namespace eng
