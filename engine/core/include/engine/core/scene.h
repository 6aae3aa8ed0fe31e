// Scene: the live objects, their lifecycle, scheduled calls and routines.
//
// Objects are created dormant (no hooks run) and awakened as a batch, so that every object of a
// file exists before any OnCreate runs. Scene::Clone builds and awakens a template in one call;
// the clone's OnStart waits for its first step, so the caller can still set its fields.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/scene_object.h"

namespace eng {

class Blueprint;
class Engine;

class Scene {
 public:
  explicit Scene(Engine& engine);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  Engine& GetEngine() const { return *engine_; }

  // A new dormant object at the root (or under `parent`); call Awaken to bring it to life.
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  // Runs OnCreate and OnEnabled object by object for the batch (in its order) and queues OnStart.
  void Awaken(std::span<SceneObject* const> batch);
  // Builds and awakens the blueprint; returns its root. Like a template instance, the root has
  // the template's own rotation and scale and no parent.
  SceneObject& Clone(const Blueprint& blueprint);

  // Destroys the object (and its children) at the end of the frame.
  void Destroy(SceneObject& object);
  // Destroys the object after `seconds` of game time.
  void Destroy(SceneObject& object, float seconds);
  // Destroys the object now: OnDisabled and OnDestroyed run before this returns.
  void DestroyNow(SceneObject& object);

  // The first active object with the tag, in creation order, or nullptr.
  SceneObject* FindFirstActiveWithTag(std::string_view tag) const;
  // The first object (active or not) with the name, in creation order, or nullptr.
  SceneObject* Find(std::string_view name) const;
  // Every live object in creation order.
  std::vector<SceneObject*> Objects() const;
  // The same into `into` (cleared first), so that a caller who keeps the list allocates nothing.
  void Objects(std::vector<SceneObject*>& into) const;
  std::vector<SceneObject*> Roots() const;
  std::size_t ObjectCount() const;
  // Counts up whenever a component starts or stops hearing hooks (enabled, activated, added,
  // destroyed) or an object changes parent, so that a system can keep what it derived from the
  // tree (the UI's draw list) until the tree changes.
  std::uint64_t HierarchyVersion() const { return hierarchyVersion_; }

  // The frame's steps, called by Engine::RunFrame in order.
  void RunPendingStarts();
  void RunPhysicsStepHooks();
  void RunFrameHooks();
  void RunDueCalls();
  void RunRoutines();
  void RunLateFrameHooks();
  void RunEndOfFrame();

  // Destroys every object not kept across loads (scene replacement).
  void UnloadAllButKept();

 private:
  friend class SceneObject;
  friend class Component;
  struct ScheduledCall {
    std::weak_ptr<SceneObject> object;
    Component* component;
    std::string name;
    double due;
    std::uint64_t order;
  };
  struct DelayedDestroy {
    std::weak_ptr<SceneObject> object;
    double due;
  };
  struct RunningRoutine {
    std::weak_ptr<SceneObject> object;
    Component* component;
    Routine routine;
  };

  // Objects with one tag in creation order; those that lost the tag or went are null until the
  // list is compacted.
  struct Tagged {
    std::vector<SceneObject*> objects;
    std::size_t holes = 0;
  };

  void Register(SceneObject& object);
  void RegisterComponent(Component& component);
  void Untag(SceneObject& object, const std::string& tag);
  void ActivateComponent(Component& component);
  void DeactivateComponent(Component& component);
  void DestroyTree(SceneObject& object);
  void IndexTag(SceneObject& object, const std::string& oldTag);
  template <class Hook>
  void ForEachActive(Hook hook);
  void Compact();

  Engine* engine_;
  // Removal from these lists is constant-time: an entry is nulled through the slot its object
  // or component keeps, and a list is compacted at the end of a frame once half of it is holes.
  std::vector<std::shared_ptr<SceneObject>> objects_;  // creation order; null once released
  std::vector<Component*> components_;                 // creation order; null once destroyed
  std::size_t objectHoles_ = 0;
  std::size_t componentHoles_ = 0;
  std::vector<std::size_t> destroyedObjects_;  // slots of objects destroyed, released at Compact
  std::vector<Component*> pendingStarts_;      // queue order; null once destroyed
  std::vector<SceneObject*> endOfFrameDestroys_;
  std::vector<SceneObject*> destroyBatch_;  // the end-of-frame destroys being run
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<DelayedDestroy> delayedDue_;  // the delayed destroys being run
  std::vector<ScheduledCall> scheduled_;
  std::vector<ScheduledCall> due_;  // the due calls being run
  std::vector<RunningRoutine> routines_;
  std::unordered_map<std::string, Tagged> byTag_;
  std::vector<SceneObject*> childrenScratch_;  // a stack of children being destroyed
  // The batch of due calls being run, so that a call cancelled by an earlier one is skipped (the
  // names point into due_).
  std::vector<std::tuple<std::uint64_t, Component*, std::string_view>> runningDue_;
  std::vector<std::uint64_t> cancelledDuringRun_;
  // Routines started while routines run wait here, so the running list never reallocates.
  bool runningRoutines_ = false;
  std::vector<RunningRoutine> startedDuringRun_;
  std::uint64_t scheduleOrder_ = 0;
  std::uint64_t hierarchyVersion_ = 0;
  bool needsCompaction_ = false;
};

}  // namespace eng
