#include "engine/physics/internal/shape_limits.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace eng::physics {

void WarnNotPositive(const SceneObject& object, std::string_view component,
                     std::string_view setting, std::string_view value) {
  log::Get("physics").warn("{}: {} {} {} is not positive; using the smallest size instead",
                           object.Name(), component, setting, value);
}

}  // namespace eng::physics
