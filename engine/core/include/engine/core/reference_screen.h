// The portrait screen the engine assumes wherever nothing better is known: the first window's
// size, the screen of a run without a window, the display of a desktop that lists none, and the
// width a game's drag settings are tuned at. One size, so all of them agree.
#pragma once

#include "engine/core/math.h"

namespace eng {

inline constexpr int kReferencePortraitWidth = 540;
inline constexpr int kReferencePortraitHeight = 960;
inline constexpr Vec2 kReferencePortraitSize{static_cast<float>(kReferencePortraitWidth),
                                             static_cast<float>(kReferencePortraitHeight)};

}  // namespace eng
