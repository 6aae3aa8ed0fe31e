#include "engine/render/internal/drawables.h"

#include <cassert>
#include <unordered_map>

namespace eng::render_detail {
namespace {

// By scene: tests run several engines one after another, each with its own scene.
std::unordered_map<const Scene*, std::vector<Drawable>>& Lists() {
  static std::unordered_map<const Scene*, std::vector<Drawable>> lists;
  return lists;
}

}  // namespace

void Register(const Scene& scene, const Drawable& drawable) {
  assert(drawable.slot != nullptr && *drawable.slot == kNoSlot && "registered twice");
  std::vector<Drawable>& list = Lists()[&scene];
  *drawable.slot = list.size();
  list.push_back(drawable);
}

void Unregister(const Scene& scene, std::size_t& slot) {
  if (slot == kNoSlot) return;
  auto it = Lists().find(&scene);
  assert(it != Lists().end() && slot < it->second.size());
  std::vector<Drawable>& list = it->second;
  // The last one takes the leaving one's place.
  list[slot] = list.back();
  *list[slot].slot = slot;
  list.pop_back();
  slot = kNoSlot;
  if (list.empty()) Lists().erase(it);
}

const std::vector<Drawable>& DrawablesOf(const Scene& scene) {
  static const std::vector<Drawable> none;
  auto it = Lists().find(&scene);
  return it == Lists().end() ? none : it->second;
}

}  // namespace eng::render_detail
