#include "engine/content/internal/compiled_blueprint.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <span>
#include <string_view>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace eng {
namespace {

// Resolves paths among the objects of one build: the first name is a root of the file, each
// further name a direct child.
class PlanBuildContext final : public BuildContext {
 public:
  // `built` holds the objects of `plans`, one for one.
  PlanBuildContext(std::span<const ObjectPlan> plans, std::span<SceneObject* const> built,
                   const CompiledBlueprint::ErrorSink& errors)
      : plans_(plans), built_(built), errors_(&errors) {}

  SceneObject* FindObject(std::string_view path) const override {
    SceneObject* current = nullptr;
    std::size_t start = 0;
    while (start <= path.size()) {
      const std::size_t slash = std::min(path.find('/', start), path.size());
      const std::string_view name = path.substr(start, slash - start);
      if (name.empty()) return nullptr;
      current = current == nullptr ? FindRoot(name) : current->FindChild(name);
      if (current == nullptr) return nullptr;
      start = slash + 1;
    }
    return current;
  }

  void Error(std::string_view message) const override {
    (*errors_)(eng::Error{std::string(location_), std::string(message)});
  }

  // Views into the plan, which outlives the build: nothing is copied unless an error is told.
  void SetLocation(std::string_view location) { location_ = location; }
  // The name that stands for the object built from plan `index` in the paths of the next
  // setting (a template's root); empty for none.
  void SetRootAlias(std::string_view alias, std::size_t index) {
    rootAlias_ = alias;
    aliasIndex_ = index;
  }

 private:
  SceneObject* FindRoot(std::string_view name) const {
    if (!rootAlias_.empty() && name == rootAlias_) return built_[aliasIndex_];
    for (std::size_t i = 0; i < built_.size(); ++i) {
      if (plans_[i].parent < 0 && built_[i]->Name() == name) return built_[i];
    }
    return nullptr;
  }

  std::span<const ObjectPlan> plans_;
  std::span<SceneObject* const> built_;
  const CompiledBlueprint::ErrorSink* errors_;
  std::string_view location_;
  std::string_view rootAlias_;
  std::size_t aliasIndex_ = 0;
};

}  // namespace

CompiledBlueprint::CompiledBlueprint(std::string source, std::vector<ObjectPlan> objects)
    : source_(std::move(source)), objects_(std::move(objects)) {
  for (const ObjectPlan& plan : objects_) componentCount_ += plan.components.size();
}

std::vector<SceneObject*> CompiledBlueprint::Build(Scene& scene) const {
  return Build(scene, [](const Error& error) { log::Get("content").error("{}", error.Message()); });
}

std::vector<SceneObject*> CompiledBlueprint::Build(Scene& scene, const ErrorSink& errors) const {
  std::vector<SceneObject*> built;
  built.reserve(objects_.size());
  // Every object's components, one after the other in plan order.
  std::vector<Component*> components;
  components.reserve(componentCount_);
  for (const ObjectPlan& plan : objects_) {
    assert(plan.parent < static_cast<int>(built.size()) && "a parent comes before its children");
    SceneObject* parent = plan.parent < 0 ? nullptr : built[static_cast<std::size_t>(plan.parent)];
    SceneObject& object = scene.CreateObject(plan.name, parent);
    if (!plan.tag.empty()) object.SetTag(plan.tag);
    object.SetActive(plan.active);  // dormant: only the flag is set
    object.SetLocalPosition(plan.position);
    object.SetLocalRotation(plan.rotation);
    object.SetLocalScale(plan.scale);
    object.ReserveComponents(plan.components.size());
    for (const ComponentPlan& c : plan.components) {
      components.push_back(&object.AddComponent(c.create()));
    }
    built.push_back(&object);
  }

  // Settings go on only now, so that a reference may name an object further down the file.
  PlanBuildContext context(objects_, built, errors);
  std::size_t next = 0;
  for (const ObjectPlan& plan : objects_) {
    for (const ComponentPlan& c : plan.components) {
      Component& component = *components[next++];
      for (const SettingPlan& setting : c.settings) {
        context.SetLocation(setting.location);
        context.SetRootAlias(setting.root, setting.rootIndex);
        setting.apply(component, context);
      }
    }
  }
  return built;
}

}  // namespace eng
