// Component: the base of every behaviour attached to a scene object.
//
// A subclass overrides only the hooks it needs. The scene calls them at fixed moments (see
// engine.h for the frame order):
//   OnCreate      the object became active for the first time (at once for an active object)
//   OnEnabled     the component became enabled on an object active in the hierarchy
//   OnDisabled    the opposite, and before destruction
//   OnStart       once, before the component's first physics step or frame
//   OnPhysicsStep every fixed physics step (0.02 s)
//   OnFrame       every frame
//   OnLateFrame   every frame, after every component's OnFrame
//   OnTriggerBegin a trigger contact began between this object and `other`
//   OnDestroyed   the object is being destroyed
//
// Methods can be exposed by name, for scheduled calls and for button bindings:
//   Expose("GenerateBall", &PlayerBehaviour::GenerateBall);
//   Schedule("GenerateBall", 0.4f);  CancelScheduled("GenerateBall");
//   Expose("SelectBall", &Store::SelectBall, eng::ArgRange{1, 100});  // the ints it accepts
#pragma once

#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/result.h"
#include "engine/core/routine.h"

namespace eng {

// The whole numbers an exposed method that takes an int accepts, both ends included: a button
// binding's "arg" outside them is an error of the content file, and such a call is not made.
struct ArgRange {
  int least = INT_MIN;
  int most = INT_MAX;
};

class SceneObject;
class Scene;
class Engine;
struct Time;
class Random;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  virtual ~Component() = default;

  SceneObject& Object() const { return *object_; }
  Scene& GetScene() const;
  Engine& GetEngine() const;
  const Time& GetTime() const;
  Random& GetRandom() const;

  bool Enabled() const { return enabled_; }
  // True once OnStart has run (the component has lived through its first frame's start-up).
  bool Started() const { return started_; }
  // Enables or disables this component alone; hooks run only while enabled.
  void SetEnabled(bool enabled);
  // True when enabled and its object is active in the hierarchy.
  bool IsActiveAndEnabled() const;

  // Calls the exposed method `name` after `seconds` of game time, in the first frame after.
  void Schedule(std::string_view name, float seconds);
  // Drops every pending scheduled call of `name` on this component.
  void CancelScheduled(std::string_view name);
  // Starts a routine of this component: it runs at once until its first wait.
  void StartRoutine(Routine routine);

  // Calls an exposed method; `argument` goes to a method that takes an int. False when no method
  // of that name (and shape) is exposed.
  // An argument outside the method's ArgRange (a missing one counts as 0) is logged, and the
  // call not made (false).
  bool Invoke(std::string_view name, std::optional<int> argument = std::nullopt);
  bool HasMethod(std::string_view name) const;
  // Fine when `argument` suits the exposed method `name`, else why not ("expected an argument
  // from 1 to 100, got -5"). Methods without an int take any argument and ignore it.
  Result<> CheckArgument(std::string_view name, std::optional<int> argument) const;

  virtual void OnCreate() {}
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}
  virtual void OnStart() {}
  virtual void OnPhysicsStep() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnTriggerBegin(SceneObject& /*other*/) {}
  virtual void OnDestroyed() {}

 protected:
  // Copies nothing of the engine's own state (object, hooks' progress, exposed methods), so that
  // ResetToNew can give a reused component the state of a new one where it stands.
  // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): it copies nothing, itself included
  Component& operator=(const Component& /*fresh*/) { return *this; }

  template <class T>
  void Expose(std::string name, void (T::*method)()) {
    methods_.push_back({std::move(name),
                        [this, method](std::optional<int>) { (static_cast<T*>(this)->*method)(); },
                        false, ArgRange{}});
  }
  template <class T>
  void Expose(std::string name, void (T::*method)(int), ArgRange accepted = {}) {
    methods_.push_back({std::move(name),
                        [this, method](std::optional<int> arg) {
                          (static_cast<T*>(this)->*method)(arg.value_or(0));
                        },
                        true, accepted});
  }

 private:
  friend class SceneObject;
  friend class Scene;
  struct Method {
    std::string name;
    std::function<void(std::optional<int>)> call;
    bool takesInt;
    ArgRange accepted;
  };

  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool startedRoutines_ = false;  // has routines in the scene's list (maybe finished)
  std::size_t sceneSlot_ = 0;     // index in the scene's list of components
  std::size_t startSlot_ = 0;     // index in the scene's pending starts while queued
  std::vector<Method> methods_;
};

// Reuse of destroyed clones (see Scene::Reuse): a component type opts in by declaring
//   void ResetForReuse() { eng::ResetToNew(*this); }
// which gives it the state a new instance has (its constructor runs for a stand-in, whose members
// are copied over, so that kept capacity is filled again rather than allocated); the template's
// settings are applied after it, and the hooks start again from OnCreate. A type whose members
// cannot be copied from a new one (a const member, a handle it owns past OnDestroyed) writes its
// own ResetForReuse or leaves it out, and its clones are always built anew.
template <class T>
void ResetToNew(T& component) {
  static_assert(std::is_base_of_v<Component, T> && std::is_copy_assignable_v<T>,
                "ResetToNew copies a new T over the component: T must be copy-assignable");
  const T fresh;
  component = fresh;
}

}  // namespace eng
