// Scene: the live objects, their lifecycle, scheduled calls and routines.
//
// Objects are created dormant (no hooks run) and awakened as a batch, so that every object of a
// file exists before any OnCreate runs. Scene::Clone builds and awakens a template in one call;
// the clone's OnStart waits for its first step, so the caller can still set its fields.
//
// Reuse: a builder may mark the objects it makes as reusable (MarkReusable). Once such an object
// is destroyed and freed at the end of its frame, the scene keeps it instead (across scene loads:
// a replay clones the same templates), and a later build of the same blueprint object takes it
// back (Reuse) rather than allocating a new one: a steady stream of clones (balls, blocks,
// effects) then allocates nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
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

  // Marks a dormant object as one that `key` names, to be kept once destroyed (see above). A
  // builder marks only objects whose components all reset to a new state (ResetToNew); one that
  // gains a component after this is freed as usual.
  void MarkReusable(SceneObject& object, ReuseKey key);
  // A kept object of `key` brought back as a new dormant one, or nullptr when none is kept: it
  // lives its next life (what named the old one stays dead), is named `name` and tagged `tag`,
  // stands under `parent` at the origin, unturned, at scale 1, active, with no children, and its
  // components are registered again, enabled, to hear every hook from OnCreate on. Their own state
  // is the builder's to reset (ResetForReuse) before the batch is awakened.
  SceneObject* Reuse(ReuseKey key, std::string_view name, std::string_view tag,
                     SceneObject* parent = nullptr);
  // How many destroyed objects are kept for reuse.
  std::size_t KeptForReuse() const;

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
  void Roots(std::vector<SceneObject*>& into) const;  // cleared first, as Objects(into)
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
    Ref<SceneObject> object;
    Component* component = nullptr;
    std::string_view name;  // one of callNames_
    double due = 0.0;
    std::uint64_t order = 0;
  };
  struct DelayedDestroy {
    Ref<SceneObject> object;
    double due = 0.0;
  };
  struct RunningRoutine {
    Ref<SceneObject> object;
    Component* component = nullptr;
    Routine routine;
  };

  // Objects with one tag in creation order; those that lost the tag or went are null until the
  // list is compacted.
  struct Tagged {
    std::vector<SceneObject*> objects;
    std::size_t holes = 0;
  };

  void Register(SceneObject& object);
  void AwakenObject(SceneObject& object);
  void RegisterComponent(Component& component);
  void Untag(SceneObject& object, const std::string& tag);
  void ActivateComponent(Component& component);
  void DeactivateComponent(Component& component);
  void DestroyTree(SceneObject& object);
  void IndexTag(SceneObject& object, const std::string& oldTag);
  template <class Hook>
  void ForEachActive(Hook hook);
  void Compact();
  // The scene's own copy of a scheduled call's name, made the first time the name is scheduled.
  std::string_view CallName(std::string_view name);
  // Keeps a destroyed object for reuse, or frees it.
  void Release(std::shared_ptr<SceneObject>& object);
  struct ReuseKeyHash {
    std::size_t operator()(const ReuseKey& key) const {
      return std::hash<std::uint64_t>{}(key.blueprint * 1000003u + key.object);
    }
  };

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
  // Every name ever scheduled here, so that scheduling a name longer than a string's own buffer
  // allocates only once; a node set, so that the names never move.
  std::set<std::string, std::less<>> callNames_;
  std::vector<ScheduledCall> due_;  // the due calls being run
  std::vector<RunningRoutine> routines_;
  std::unordered_map<std::string, Tagged> byTag_;
  std::vector<SceneObject*> childrenScratch_;  // a stack of children being destroyed
  // The batches of the clones being built and awakened, one after the other: a hook that clones
  // while its own clone awakens adds its batch behind and takes it off again.
  std::vector<SceneObject*> cloneScratch_;
  std::unordered_map<ReuseKey, std::vector<std::shared_ptr<SceneObject>>, ReuseKeyHash> kept_;
  // The batch of due calls being run, so that a call cancelled by an earlier one is skipped.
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
