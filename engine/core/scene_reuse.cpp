// The scene's keeping of destroyed clones: an object built from a template is kept when it is
// destroyed, filed by the template object that built it, and the next clone of that object takes
// it back in a new life instead of being built anew (so a steady run allocates nothing). A kept
// object that gained components since it was built is freed instead: its shape is no longer the
// template's.

#include <memory>
#include <string>

#include "engine/core/scene.h"

namespace eng {

void Scene::MarkReusable(SceneObject& object, ReuseKey key) {
  object.reuseKey_ = key;
  object.reuseComponents_ = object.components_.size();
}

SceneObject* Scene::Reuse(ReuseKey key, std::string_view name, std::string_view tag,
                          SceneObject* parent) {
  auto kept = kept_.find(key);
  if (kept == kept_.end() || kept->second.empty()) return nullptr;
  std::shared_ptr<SceneObject> owned = std::move(kept->second.back());
  kept->second.pop_back();
  SceneObject& object = *owned;
  ++object.life_;
  object.name_.assign(name);  // names and tags go into the kept capacity
  object.activeSelf_ = true;
  object.activeInHierarchy_ = false;
  object.awake_ = false;
  object.keepAcrossLoads_ = false;
  object.destroying_ = false;
  object.destroyed_ = false;
  object.localPosition_ = {};
  object.localRotation_ = 0.0f;
  object.localScale_ = {1.0f, 1.0f, 1.0f};
  // Its old parent and children may be freed or living other lives: forget them unread.
  object.parent_ = nullptr;
  object.children_.clear();
  object.BumpTransform();  // versions only go up, so what was derived from the old life expires
  object.objectSlot_ = objects_.size();
  objects_.push_back(std::move(owned));
  for (const auto& component : object.components_) {
    Component& c = *component;
    c.enabled_ = true;
    c.created_ = false;
    c.started_ = false;
    c.startQueued_ = false;
    c.startedRoutines_ = false;
    RegisterComponent(c);
  }
  if (parent != nullptr) object.SetParent(parent, false);
  // It was taken out of its tag's list when it was destroyed.
  object.tag_.assign(tag);
  IndexTag(object, std::string());
  return &object;
}

std::size_t Scene::KeptForReuse() const {
  std::size_t count = 0;
  for (const auto& [key, objects] : kept_) count += objects.size();
  return count;
}

void Scene::Release(std::shared_ptr<SceneObject>& object) {
  if (object->reuseKey_ && object->components_.size() == object->reuseComponents_) {
    kept_[*object->reuseKey_].push_back(std::move(object));
  } else {
    object.reset();
  }
}

}  // namespace eng
