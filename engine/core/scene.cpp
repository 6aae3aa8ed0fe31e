#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/blueprint.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace eng {

Scene::Scene(Engine& engine) : engine_(&engine) {}

Scene::~Scene() {
  for (SceneObject* root : Roots()) DestroyNow(*root);
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
  auto object = std::make_shared<SceneObject>(*this, std::move(name));
  SceneObject& ref = *object;
  ref.objectSlot_ = objects_.size();
  objects_.push_back(std::move(object));
  if (parent != nullptr) ref.SetParent(parent, false);
  return ref;
}

void Scene::Awaken(std::span<SceneObject* const> batch) {
  for (SceneObject* object : batch) AwakenObject(*object);
}

void Scene::AwakenObject(SceneObject& object) {
  if (object.destroyed_ || object.awake_) return;
  object.awake_ = true;
  const bool parentActive = object.parent_ == nullptr || object.parent_->activeInHierarchy_;
  object.activeInHierarchy_ = object.activeSelf_ && parentActive;
  if (!object.activeInHierarchy_) return;
  // A hook may add components or destroy the object, so walk by index and re-check.
  for (std::size_t i = 0; i < object.components_.size() && !object.destroyed_; ++i) {
    ActivateComponent(*object.components_[i]);
  }
}

SceneObject& Scene::Clone(const Blueprint& blueprint) {
  const std::size_t first = cloneScratch_.size();
  blueprint.BuildInto(*this, cloneScratch_);
  assert(cloneScratch_.size() > first && "a template builds at least its root");
  // By index: a hook that clones adds its batch behind this one (and may move the list).
  const std::size_t end = cloneScratch_.size();
  for (std::size_t i = first; i < end; ++i) AwakenObject(*cloneScratch_[i]);
  SceneObject& root = *cloneScratch_[first];
  cloneScratch_.resize(first);
  return root;
}

void Scene::RegisterComponent(Component& component) {
  component.sceneSlot_ = components_.size();
  components_.push_back(&component);
}

void Scene::ActivateComponent(Component& component) {
  ++hierarchyVersion_;
  if (!component.created_) {
    component.created_ = true;
    component.OnCreate();
  }
  if (!component.enabled_ || component.object_->destroyed_ ||
      !component.object_->activeInHierarchy_) {
    return;
  }
  component.OnEnabled();
  if (!component.started_ && !component.startQueued_) {
    component.startQueued_ = true;
    component.startSlot_ = pendingStarts_.size();
    pendingStarts_.push_back(&component);
  }
}

void Scene::DeactivateComponent(Component& component) {
  ++hierarchyVersion_;
  if (component.created_ && component.enabled_) component.OnDisabled();
}

void Scene::Destroy(SceneObject& object) {
  if (object.destroying_ || object.destroyed_) return;
  object.destroying_ = true;
  endOfFrameDestroys_.push_back(&object);
}

void Scene::Destroy(SceneObject& object, float seconds) {
  delayedDestroys_.push_back(
      {object.Handle(), engine_->GetTime().time + static_cast<double>(seconds)});
}

void Scene::DestroyNow(SceneObject& object) {
  if (object.destroyed_) return;
  if (object.parent_ != nullptr && !object.parent_->destroyed_) {
    std::erase(object.parent_->children_, &object);
    object.parent_ = nullptr;
  }
  DestroyTree(object);
  needsCompaction_ = true;
}

void Scene::DestroyTree(SceneObject& object) {
  if (object.destroyed_) return;
  if (object.activeInHierarchy_) {
    object.activeInHierarchy_ = false;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
      DeactivateComponent(*object.components_[i]);
    }
  }
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    if (object.components_[i]->created_) object.components_[i]->OnDestroyed();
  }
  object.destroyed_ = true;
  destroyedObjects_.push_back(object.objectSlot_);
  // The children as they are now, on a stack shared by the nested calls: a hook may re-parent.
  const std::size_t first = childrenScratch_.size();
  childrenScratch_.insert(childrenScratch_.end(), object.children_.begin(), object.children_.end());
  const std::size_t end = childrenScratch_.size();
  for (std::size_t i = first; i < end; ++i) DestroyTree(*childrenScratch_[i]);
  childrenScratch_.resize(first);

  if (!object.tag_.empty()) Untag(object, object.tag_);
  for (auto& owned : object.components_) {
    Component* c = owned.get();
    assert(components_[c->sceneSlot_] == c);
    components_[c->sceneSlot_] = nullptr;
    ++componentHoles_;
    if (c->startQueued_) {
      pendingStarts_[c->startSlot_] = nullptr;
      c->startQueued_ = false;
    }
    if (c->startedRoutines_) {
      for (RunningRoutine& r : routines_) {
        if (r.component == c) r.component = nullptr;
      }
    }
  }
}

void Scene::Untag(SceneObject& object, const std::string& tag) {
  auto it = byTag_.find(tag);
  if (it == byTag_.end()) return;
  Tagged& tagged = it->second;
  if (object.tagSlot_ < tagged.objects.size() && tagged.objects[object.tagSlot_] == &object) {
    tagged.objects[object.tagSlot_] = nullptr;
    ++tagged.holes;
  }
}

void Scene::IndexTag(SceneObject& object, const std::string& oldTag) {
  if (!oldTag.empty()) Untag(object, oldTag);
  if (object.tag_.empty() || object.destroyed_) return;
  Tagged& tagged = byTag_[object.tag_];
  object.tagSlot_ = tagged.objects.size();
  tagged.objects.push_back(&object);
}

SceneObject* Scene::FindFirstActiveWithTag(std::string_view tag) const {
  auto it = byTag_.find(std::string(tag));
  if (it == byTag_.end()) return nullptr;
  for (SceneObject* object : it->second.objects) {
    if (object != nullptr && object->activeInHierarchy_ && !object->destroyed_) return object;
  }
  return nullptr;
}

SceneObject* Scene::Find(std::string_view name) const {
  for (const auto& object : objects_) {
    if (object && !object->destroyed_ && object->name_ == name) return object.get();
  }
  return nullptr;
}

std::vector<SceneObject*> Scene::Objects() const {
  std::vector<SceneObject*> out;
  out.reserve(objects_.size());
  Objects(out);
  return out;
}

void Scene::Objects(std::vector<SceneObject*>& into) const {
  into.clear();
  for (const auto& object : objects_) {
    if (object && !object->destroyed_) into.push_back(object.get());
  }
}

std::vector<SceneObject*> Scene::Roots() const {
  std::vector<SceneObject*> out;
  Roots(out);
  return out;
}

void Scene::Roots(std::vector<SceneObject*>& into) const {
  into.clear();
  for (const auto& object : objects_) {
    if (object && !object->destroyed_ && object->parent_ == nullptr) into.push_back(object.get());
  }
}

std::size_t Scene::ObjectCount() const {
  return static_cast<std::size_t>(std::count_if(objects_.begin(), objects_.end(),
                                                [](const auto& o) { return o && !o->destroyed_; }));
}

void Scene::RunPendingStarts() {
  // By index: a start may queue more (they run after it, in this same call) or destroy a later
  // entry (DestroyTree nulls it).
  for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i];
    if (c == nullptr) continue;
    pendingStarts_[i] = nullptr;
    c->startQueued_ = false;
    if (c->started_ || !c->IsActiveAndEnabled()) continue;
    c->started_ = true;
    c->OnStart();
  }
  pendingStarts_.clear();
}

template <class Hook>
void Scene::ForEachActive(Hook hook) {
  // Components added during the walk wait for their OnStart and the next walk.
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c != nullptr && c->started_ && c->IsActiveAndEnabled()) hook(*c);
  }
}

void Scene::RunPhysicsStepHooks() {
  ForEachActive([](Component& c) { c.OnPhysicsStep(); });
}

void Scene::RunFrameHooks() {
  ForEachActive([](Component& c) { c.OnFrame(); });
}

void Scene::RunLateFrameHooks() {
  ForEachActive([](Component& c) { c.OnLateFrame(); });
}

std::string_view Scene::CallName(std::string_view name) {
  auto known = callNames_.find(name);
  if (known == callNames_.end()) known = callNames_.emplace(name).first;
  return *known;
}

void Scene::RunDueCalls() {
  const double now = engine_->GetTime().time;
  std::vector<ScheduledCall>& due = due_;
  due.clear();
  std::erase_if(scheduled_, [&](ScheduledCall& call) {
    if (!call.object) return true;
    if (call.due > now) return false;
    due.push_back(std::move(call));
    return true;
  });
  std::sort(due.begin(), due.end(), [](const ScheduledCall& a, const ScheduledCall& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (const ScheduledCall& call : due)
    runningDue_.emplace_back(call.order, call.component, call.name);
  for (ScheduledCall& call : due) {
    SceneObject* object = call.object.Get();
    if (object == nullptr) continue;
    // A call cancelled by an earlier call of this batch must not run.
    if (std::find(cancelledDuringRun_.begin(), cancelledDuringRun_.end(), call.order) !=
        cancelledDuringRun_.end()) {
      continue;
    }
    // A method that refused its argument has said why; only a missing one is reported here.
    if (!call.component->Invoke(call.name) && !call.component->HasMethod(call.name)) {
      log::Get("core").error("{}: scheduled call '{}' names no exposed method", object->Name(),
                             call.name);
    }
  }
  cancelledDuringRun_.clear();
  runningDue_.clear();
  due.clear();
}

void Scene::RunRoutines() {
  const std::uint64_t frame = engine_->GetTime().frameCount;
  const double now = engine_->GetTime().time;
  runningRoutines_ = true;
  for (RunningRoutine& r : routines_) {
    if (r.component == nullptr) continue;
    SceneObject* object = r.object.Get();
    if (object == nullptr || !object->activeInHierarchy_) continue;
    try {
      if (!r.routine.Step(frame, now)) r.component = nullptr;
    } catch (const std::exception& e) {
      log::Get("core").error("{}: a routine failed: {}", object->Name(), e.what());
      r.component = nullptr;
    }
  }
  runningRoutines_ = false;
  for (RunningRoutine& r : startedDuringRun_) routines_.push_back(std::move(r));
  startedDuringRun_.clear();
}

void Scene::RunEndOfFrame() {
  const double now = engine_->GetTime().time;
  std::vector<DelayedDestroy>& delayed = delayedDue_;
  delayed.clear();
  std::erase_if(delayedDestroys_, [&](DelayedDestroy& d) {
    if (!d.object) return true;
    if (d.due > now) return false;
    delayed.push_back(std::move(d));
    return true;
  });
  for (DelayedDestroy& d : delayed) {
    if (SceneObject* object = d.object.Get()) DestroyNow(*object);
  }
  delayed.clear();
  while (!endOfFrameDestroys_.empty()) {
    destroyBatch_.swap(endOfFrameDestroys_);
    for (SceneObject* object : destroyBatch_) DestroyNow(*object);
    destroyBatch_.clear();
  }
  Compact();
}

void Scene::Compact() {
  if (!needsCompaction_) return;
  needsCompaction_ = false;
  // Destroyed objects are freed (or kept for reuse) only now, so pointers held during the frame
  // stay good.
  for (std::size_t slot : destroyedObjects_) {
    Release(objects_[slot]);
    ++objectHoles_;
  }
  destroyedObjects_.clear();
  // A list is compacted once half of it is holes, so each removal costs a constant on average.
  if (objectHoles_ * 2 > objects_.size()) {
    std::erase(objects_, nullptr);
    for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->objectSlot_ = i;
    objectHoles_ = 0;
  }
  if (componentHoles_ * 2 > components_.size()) {
    std::erase(components_, nullptr);
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->sceneSlot_ = i;
    componentHoles_ = 0;
  }
  for (auto& [tag, tagged] : byTag_) {
    if (tagged.holes * 2 <= tagged.objects.size()) continue;
    std::erase(tagged.objects, nullptr);
    for (std::size_t i = 0; i < tagged.objects.size(); ++i) tagged.objects[i]->tagSlot_ = i;
    tagged.holes = 0;
  }
  std::erase_if(routines_, [](const RunningRoutine& r) { return r.component == nullptr; });
  std::erase_if(scheduled_, [](const ScheduledCall& c) { return !c.object; });
}

void Scene::UnloadAllButKept() {
  for (SceneObject* root : Roots()) {
    if (!root->keepAcrossLoads_) DestroyNow(*root);
  }
  endOfFrameDestroys_.clear();
  // What was kept stays: templates are read once, so the next scene (a replay) clones the same.
  Compact();
}

// ---- Component parts that need the scene -------------------------------------------------

Scene& Component::GetScene() const {
  return object_->GetScene();
}
Engine& Component::GetEngine() const {
  return object_->GetScene().GetEngine();
}
const Time& Component::GetTime() const {
  return GetEngine().GetTime();
}
Random& Component::GetRandom() const {
  return GetEngine().GetRandom();
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && object_ != nullptr && object_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  if (object_ == nullptr || !object_->awake_ || !object_->ActiveInHierarchy()) {
    enabled_ = enabled;
    return;
  }
  Scene& scene = GetScene();
  if (enabled) {
    enabled_ = true;
    scene.ActivateComponent(*this);
  } else {
    scene.DeactivateComponent(*this);
    enabled_ = false;
  }
}

void Component::Schedule(std::string_view name, float seconds) {
  assert(HasMethod(name) && "Schedule names a method the component did not expose");
  Scene& scene = GetScene();
  scene.scheduled_.push_back({object_->Handle(), this, scene.CallName(name),
                              GetTime().time + static_cast<double>(seconds),
                              scene.scheduleOrder_++});
}

void Component::CancelScheduled(std::string_view name) {
  Scene& scene = GetScene();
  std::erase_if(scene.scheduled_, [&](const Scene::ScheduledCall& call) {
    return call.component == this && call.name == name;
  });
  for (const auto& [order, component, callName] : scene.runningDue_) {
    if (component == this && callName == name) scene.cancelledDuringRun_.push_back(order);
  }
}

void Component::StartRoutine(Routine routine) {
  Scene& scene = GetScene();
  const Time& time = GetTime();
  try {
    if (!routine.Step(time.frameCount, time.time)) return;
  } catch (const std::exception& e) {
    log::Get("core").error("{}: a routine failed: {}", object_->Name(), e.what());
    return;
  }
  // The first step may have destroyed the object, and with it the routines it knew of.
  if (object_->IsDestroyed()) return;
  startedRoutines_ = true;
  Scene::RunningRoutine running{object_->Handle(), this, std::move(routine)};
  if (scene.runningRoutines_) {
    scene.startedDuringRun_.push_back(std::move(running));
  } else {
    scene.routines_.push_back(std::move(running));
  }
}

bool Component::Invoke(std::string_view name, std::optional<int> argument) {
  for (const Method& m : methods_) {
    if (m.name == name) {
      if (const Result<> fits = CheckArgument(name, argument); !fits) {
        log::Get("core").warn("{}: \"{}\" not called: {}", Object().Name(), name,
                              fits.Error().Message());
        return false;
      }
      m.call(argument);
      return true;
    }
  }
  return false;
}

Result<> Component::CheckArgument(std::string_view name, std::optional<int> argument) const {
  for (const Method& m : methods_) {
    if (m.name != name || !m.takesInt) continue;
    const int value = argument.value_or(0);
    if (value >= m.accepted.least && value <= m.accepted.most) return {};
    return Error{"", "expected an argument from " + std::to_string(m.accepted.least) + " to " +
                         std::to_string(m.accepted.most) + ", got " +
                         (argument ? std::to_string(*argument) : std::string("none"))};
  }
  return {};
}

bool Component::HasMethod(std::string_view name) const {
  return std::any_of(methods_.begin(), methods_.end(),
                     [&](const Method& m) { return m.name == name; });
}

}  // namespace eng
