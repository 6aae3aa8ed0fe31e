// CompiledBlueprint: a scene or template file read once into plain build steps.
//
// Every object's name, tag, active flag and transform, every component's factory and every
// setting's parsed setter are kept; Build only constructs objects and runs the setters, so a
// template cloned a thousand times is parsed once. A template's build reuses the objects of its
// destroyed clones where every component of one resets to a new state (Scene::Reuse), so that a
// template cloned a thousand times allocates for the first few only.
#pragma once

#ifndef SKYVOLLEY_ENG_CONTENT_INTERNALS  // defined for eng_content's own sources only
#error "private to eng_content: use the public headers of engine/content"
#endif

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/fields.h"
#include "engine/core/blueprint.h"
#include "engine/core/math.h"
#include "engine/core/result.h"

namespace eng {

struct SettingPlan {
  std::string location;  // "content/scenes/game.json: /objects/0/components/1/_speed"
  Setter<Component> apply;
  // In a template, the root's name in the file that wrote the setting: its object paths start
  // with it even when a derived template renames the root, or a scene places the template.
  std::string root;
  // The plan of the object `root` stands for: the template's root, wherever it was placed.
  std::size_t rootIndex = 0;
};

struct ComponentPlan {
  std::string type;  // the registered name, which a derived template's override matches
  std::function<std::unique_ptr<Component>()> create;
  std::vector<SettingPlan> settings;  // in file order
  // Puts a reused component back to a new one's state; null for a type that is not reused.
  ComponentReset reset = nullptr;
};

struct ObjectPlan {
  std::string name;
  std::string tag;
  bool active = true;
  Vec3 position{};
  float rotation = 0.0f;
  Vec3 scale{1.0f, 1.0f, 1.0f};
  int parent = -1;  // index of the parent's plan (always earlier), -1 for a root
  std::vector<ComponentPlan> components;
  bool reusable = false;  // every component resets (set by the blueprint)
};

class CompiledBlueprint final : public Blueprint {
 public:
  // Receives each problem found while building, located at "<file>: <pointer>".
  using ErrorSink = std::function<void(const Error& error)>;

  // `objects` in file order, each parent before its children. A template's blueprint
  // `reusesObjects`: its builds take destroyed clones back where they can.
  CompiledBlueprint(std::string source, std::vector<ObjectPlan> objects,
                    bool reusesObjects = false);

  // Builds the objects; problems go to the "content" log at error level.
  std::vector<SceneObject*> Build(Scene& scene) const override;
  void BuildInto(Scene& scene, std::vector<SceneObject*>& into) const override;
  // Builds the objects; problems go to `errors` (for content checks that collect them).
  std::vector<SceneObject*> Build(Scene& scene, const ErrorSink& errors) const;
  void BuildInto(Scene& scene, std::vector<SceneObject*>& into, const ErrorSink& errors) const;
  const std::string& Source() const override { return source_; }
  // What Build makes, one plan per object.
  const std::vector<ObjectPlan>& Objects() const { return objects_; }

 private:
  std::string source_;
  std::vector<ObjectPlan> objects_;  // file order, parents before children
  bool reusesObjects_;
  std::uint64_t serial_;  // names this blueprint's objects for reuse; never shared
};

}  // namespace eng
