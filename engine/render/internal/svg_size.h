// The pixel size a picture file declares, and the sizes a sprite may have.
#pragma once

#ifndef SKYVOLLEY_ENG_RENDER_INTERNALS  // defined for eng_render's own sources only
#error "private to eng_render: use the public headers of engine/render"
#endif

#include <string_view>

#include "engine/core/math.h"
#include "engine/core/result.h"

namespace eng {

// A sprite's declared size, in pixels a side. Below the least, the scale that fits it to a
// world size grows past anything physics can step (a 1e-30 px block is scaled by 1e32); above
// the most, the rasterised texture alone takes gigabytes. Every picture in content/ is well
// inside.
inline constexpr float kMinSpritePixels = 1.0f;
inline constexpr float kMaxSpritePixels = 4096.0f;

// The declared size of an SVG document: its root's width and height in user units ("32",
// "32px"), else its viewBox; an error saying why for anything else.
Result<Vec2> ReadSvgSize(std::string_view svgText);

// Fine when both sides lie within kMinSpritePixels..kMaxSpritePixels; else an error saying so.
Result<> WithinSpriteLimits(Vec2 pixels);

}  // namespace eng
