// SceneObject: a named, tagged node of the scene with a transform and components.
//
// Objects are made by the scene (Scene::CreateObject, Scene::Clone, scene loading) and owned by it.
// An object is active in the hierarchy when it and all its parents are active; only then do its
// components hear frames, physics steps and contacts.
#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {

class Scene;

// Names an object of a build for reuse: which blueprint built it (a number it never shares) and
// which of the blueprint's objects it is.
struct ReuseKey {
  std::uint64_t blueprint = 0;
  std::size_t object = 0;
  friend bool operator==(const ReuseKey&, const ReuseKey&) = default;
};

class SceneObject : public std::enable_shared_from_this<SceneObject> {
 public:
  SceneObject(Scene& scene, std::string name);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag);
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  // Activates or deactivates the object; its children follow in the hierarchy.
  void SetActive(bool active);

  // Transform. Positions are in world units; rotation is degrees around z, counter-clockwise.
  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 position);
  float LocalRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees);
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 scale);
  Vec3 Position() const;            // world position
  void SetPosition(Vec3 position);  // world position
  float Rotation() const;           // world rotation
  Vec3 LossyScale() const;          // world scale (product of the chain of local scales)
  // Moves the object by `delta` along its own axes (its world rotation applied).
  void Translate(Vec3 delta);
  // Maps a point from this object's local space to world space.
  Vec3 TransformPoint(Vec3 local) const;
  // Counts up whenever this object or a parent moves, turns or scales; lets systems skip
  // objects whose transform is unchanged.
  std::uint64_t TransformVersion() const;

  SceneObject* Parent() const { return parent_; }
  // Moves the object under `parent` (nullptr: the root), keeping its world position unless told.
  void SetParent(SceneObject* parent, bool keepWorldPosition = true);
  std::size_t ChildCount() const { return children_.size(); }
  SceneObject& Child(std::size_t index) const {
    assert(index < children_.size());
    return *children_[index];
  }
  // The first direct child of that name, or nullptr.
  SceneObject* FindChild(std::string_view name) const;

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  // The first component of type T that `accept` takes, or nullptr (nothing is allocated).
  template <class T, class Accept>
  T* FindComponent(Accept accept) const {
    for (const auto& c : components_) {
      auto* t = dynamic_cast<T*>(c.get());
      if (t != nullptr && accept(*t)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    AddComponent(std::move(component));
    return ref;
  }
  // Attaches a component. On an object that is already awake its hooks start at once.
  Component& AddComponent(std::unique_ptr<Component> component);
  // Room for `count` components in all, so that a builder adding them grows the list once.
  void ReserveComponents(std::size_t count) { components_.reserve(count); }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  Scene& GetScene() const { return *scene_; }
  // Keeps this object (with its children) when another scene is loaded. A child is moved to the
  // root first, since only whole trees are carried over.
  void KeepAcrossLoads();
  bool KeptAcrossLoads() const { return keepAcrossLoads_; }
  // Marked for destruction (it goes at the end of the frame) or already destroyed.
  bool IsDestroying() const { return destroying_ || destroyed_; }
  bool IsDestroyed() const { return destroyed_; }
  // Counts the object's lives: a destroyed object reused for a new clone starts the next one, so
  // that what named the old one (a Ref, a scheduled call) knows it is gone.
  std::uint64_t Life() const { return life_; }

  // Delivers a trigger contact to every enabled component of this object. Nothing is delivered
  // once either side is marked for destruction: a ball spent on the first block it hits does not
  // hit a second one, and a block that broke hears no more contacts.
  void SendTriggerBegin(SceneObject& other);

  Ref<SceneObject> Handle() { return Ref<SceneObject>(this); }

 private:
  friend class Scene;
  friend class Component;
  void UpdateActivity(bool parentActive);
  void BumpTransform();

  Scene* scene_;
  std::string name_;
  std::string tag_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // false until the scene awakens the object
  bool awake_ = false;
  bool keepAcrossLoads_ = false;
  bool destroying_ = false;
  bool destroyed_ = false;
  Vec3 localPosition_{};
  float localRotation_ = 0.0f;
  Vec3 localScale_{1.0f, 1.0f, 1.0f};
  std::uint64_t transformVersion_ = 1;
  std::uint64_t life_ = 0;
  std::size_t objectSlot_ = 0;  // index in the scene's list of objects
  std::size_t tagSlot_ = 0;     // index in the scene's list of objects with this tag
  // Set by a builder for an object a later build may reuse once it is destroyed, with the number
  // of components it was built with (one added since makes it unfit).
  std::optional<ReuseKey> reuseKey_;
  std::size_t reuseComponents_ = 0;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

inline bool IsAlive(const SceneObject& object, std::uint64_t life) {
  return !object.IsDestroyed() && object.Life() == life;
}

template <class T>
Ref<T>::Ref(T* target) : target_(target) {
  if (target == nullptr) return;
  if constexpr (std::is_base_of_v<SceneObject, T>) {
    object_ = target->weak_from_this();
    life_ = target->Life();
  } else {
    static_assert(std::is_base_of_v<Component, T>, "Ref<T> takes a SceneObject or a Component");
    object_ = target->Object().weak_from_this();
    life_ = target->Object().Life();
  }
}

}  // namespace eng
