// Handles between scene objects that know when their object is gone.
//
// A Ref<SceneObject> or Ref<SomeComponent> stays safe to hold after the object it names was
// destroyed: it then tests false, and Get() returns nullptr. Use it for every reference that may
// outlive its target (a ball a block destroys, a cannon that destroys itself). A destroyed clone
// may be reused for a later one (Scene::Reuse); a Ref names one life of an object, so a Ref to
// the destroyed one stays dead.
#pragma once

#include <cassert>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace eng {

class SceneObject;
class Component;
// True while the object lives the life numbered `life` (not destroyed, not reused since).
bool IsAlive(const SceneObject& object, std::uint64_t life);

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): a null ref reads as nullptr
  explicit Ref(T* target);

  // The target, or nullptr when none was set or it was destroyed.
  T* Get() const {
    if (target_ == nullptr) return nullptr;
    auto object = object_.lock();
    if (object == nullptr || !IsAlive(*object, life_)) return nullptr;
    return target_;
  }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const {
    T* t = Get();
    assert(t != nullptr && "Ref used after its object was destroyed");
    return t;
  }
  T& operator*() const { return *operator->(); }
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }

 private:
  std::weak_ptr<SceneObject> object_;
  std::uint64_t life_ = 0;
  T* target_ = nullptr;
};

}  // namespace eng
