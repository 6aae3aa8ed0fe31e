#include "engine/anim/register_anim.h"

#include "engine/anim/animator.h"
#include "engine/content/fields.h"

namespace eng {

void RegisterAnimComponents(ComponentRegistry& registry) {
  registry.Add<Animator>("Animator");
}

}  // namespace eng
