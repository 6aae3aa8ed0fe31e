// The drawable components enabled in each scene, kept as they are enabled and disabled, so that
// drawing a frame walks only what draws and asks no component what type it is.
#pragma once

#ifndef SKYVOLLEY_ENG_RENDER_INTERNALS  // defined for eng_render's own sources only
#error "private to eng_render: use the public headers of engine/render"
#endif

#include <cstddef>
#include <vector>

namespace eng {
class Scene;
class SpriteDisplay;
class WorldText;
class ParticleEmitter;
}  // namespace eng

namespace eng::render_detail {

struct Drawable {
  const SpriteDisplay* sprite = nullptr;  // exactly one of the three is set
  const WorldText* text = nullptr;
  const ParticleEmitter* particles = nullptr;
  std::size_t* slot = nullptr;  // the component's own copy of its index in the list
};

// Adds the drawable to its scene's list and writes its index to *drawable.slot. Main thread.
void Register(const Scene& scene, const Drawable& drawable);
// Takes it out again, in constant time; a drawable not in the list is left alone.
void Unregister(const Scene& scene, std::size_t& slot);
// The enabled drawables of the scene, in no particular order.
const std::vector<Drawable>& DrawablesOf(const Scene& scene);

// The value of a slot that is in no list.
inline constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

}  // namespace eng::render_detail
