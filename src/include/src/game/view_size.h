// The size of the main camera's view in world units, as the background fits measure it.
#pragma once

#include <optional>

#include "engine/core/math.h"

namespace eng {
class Scene;
}

namespace Tovani {

// (width, height) of the main camera's view: height = 2 x orthographic size, width = height /
// screen height x screen width, in single precision and in that order. The screen is the
// Platform service's when it knows one, else the one the camera maps to. nullopt without a
// camera or with an empty screen.
std::optional<eng::Vec2> MainViewSize(eng::Scene& scene);

// The local scale that stretches a background of `bounds` (world units) over `view`, a little
// larger on each axis so that no seam shows at the view's edges.
eng::Vec2 BackgroundScale(eng::Vec2 view, eng::Vec2 bounds);

}  // namespace Tovani
