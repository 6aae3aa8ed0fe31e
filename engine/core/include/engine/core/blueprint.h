// Blueprint: something that builds scene objects — a scene file or a template, prepared by the
// content loader, or a test's own builder.
#pragma once

#include <string>
#include <vector>

namespace eng {

class Scene;
class SceneObject;

class Blueprint {
 public:
  virtual ~Blueprint() = default;
  // Constructs the objects and their components (defaults, then the blueprint's settings) without
  // running any hook, and returns them in file order, parents before children. For a template the
  // first object is its root.
  virtual std::vector<SceneObject*> Build(Scene& scene) const = 0;
  // The same, appended to `into`; a blueprint that may reuse destroyed objects (Scene::Reuse) or
  // builds often overrides it to allocate nothing of its own.
  virtual void BuildInto(Scene& scene, std::vector<SceneObject*>& into) const {
    const std::vector<SceneObject*> built = Build(scene);
    into.insert(into.end(), built.begin(), built.end());
  }
  // Where it came from, for messages ("content/templates/ball.json").
  virtual const std::string& Source() const = 0;
};

}  // namespace eng
