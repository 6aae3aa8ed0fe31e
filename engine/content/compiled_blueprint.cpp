#include "engine/content/internal/compiled_blueprint.h"

#include <algorithm>
#include <atomic>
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

std::uint64_t NextBlueprintSerial() {
  static std::atomic<std::uint64_t> next{1};  // blueprints are compiled on workers too
  return next.fetch_add(1, std::memory_order_relaxed);
}

const CompiledBlueprint::ErrorSink& LogErrors() {
  static const CompiledBlueprint::ErrorSink sink = [](const Error& error) {
    log::Get("content").error("{}", error.Message());
  };
  return sink;
}

}  // namespace

CompiledBlueprint::CompiledBlueprint(std::string source, std::vector<ObjectPlan> objects,
                                     bool reusesObjects)
    : source_(std::move(source)),
      objects_(std::move(objects)),
      reusesObjects_(reusesObjects),
      serial_(NextBlueprintSerial()) {
  for (ObjectPlan& plan : objects_) {
    plan.reusable = std::all_of(plan.components.begin(), plan.components.end(),
                                [](const ComponentPlan& c) { return c.reset != nullptr; });
  }
}

std::vector<SceneObject*> CompiledBlueprint::Build(Scene& scene) const {
  return Build(scene, LogErrors());
}

void CompiledBlueprint::BuildInto(Scene& scene, std::vector<SceneObject*>& into) const {
  BuildInto(scene, into, LogErrors());
}

std::vector<SceneObject*> CompiledBlueprint::Build(Scene& scene, const ErrorSink& errors) const {
  std::vector<SceneObject*> built;
  built.reserve(objects_.size());
  BuildInto(scene, built, errors);
  return built;
}

void CompiledBlueprint::BuildInto(Scene& scene, std::vector<SceneObject*>& into,
                                  const ErrorSink& errors) const {
  const std::size_t first = into.size();
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    const ObjectPlan& plan = objects_[i];
    assert(plan.parent < static_cast<int>(i) && "a parent comes before its children");
    SceneObject* parent =
        plan.parent < 0 ? nullptr : into[first + static_cast<std::size_t>(plan.parent)];
    const bool reusable = reusesObjects_ && plan.reusable;
    const ReuseKey key{serial_, i};
    SceneObject* reused = reusable ? scene.Reuse(key, plan.name, plan.tag, parent) : nullptr;
    SceneObject& object = reused != nullptr ? *reused : scene.CreateObject(plan.name, parent);
    if (reused == nullptr && !plan.tag.empty()) object.SetTag(plan.tag);
    object.SetActive(plan.active);  // dormant: only the flag is set
    object.SetLocalPosition(plan.position);
    object.SetLocalRotation(plan.rotation);
    object.SetLocalScale(plan.scale);
    if (reused != nullptr) {
      // Reset where a new build would construct them, so that what components draw as they are
      // made (their draw order, an emitter's seed) comes out as from a new build.
      assert(object.Components().size() == plan.components.size());
      for (std::size_t k = 0; k < plan.components.size(); ++k) {
        plan.components[k].reset(*object.Components()[k]);
      }
    } else {
      object.ReserveComponents(plan.components.size());
      for (const ComponentPlan& c : plan.components) object.AddComponent(c.create());
    }
    if (reusable) scene.MarkReusable(object, key);
    into.push_back(&object);
  }

  // Settings go on only now, so that a reference may name an object further down the file.
  const std::span<SceneObject* const> built(into.data() + first, objects_.size());
  PlanBuildContext context(objects_, built, errors);
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    const std::vector<ComponentPlan>& plans = objects_[i].components;
    for (std::size_t k = 0; k < plans.size(); ++k) {
      Component& component = *built[i]->Components()[k];
      for (const SettingPlan& setting : plans[k].settings) {
        context.SetLocation(setting.location);
        context.SetRootAlias(setting.root, setting.rootIndex);
        setting.apply(component, context);
      }
    }
  }
}

}  // namespace eng
