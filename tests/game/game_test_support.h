// Fixtures of the game-flow tests: an engine with a preference store in a scratch folder.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/blueprint.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/render/sprite.h"
#include "tests/support/scoped_temp_dir.h"

namespace game_test {

// An engine whose Prefs service is a fresh store; the engine is current while this lives.
struct EngineWithPrefs {
  eng::test::ScopedTempDir dir;
  eng::Prefs prefs{dir.Path()};
  eng::Engine engine;

  EngineWithPrefs() { engine.SetService<eng::Prefs>(&prefs); }
};

// A blueprint built by a function, for scenes assembled in code.
class FunctionBlueprint : public eng::Blueprint {
 public:
  using Builder = std::function<std::vector<eng::SceneObject*>(eng::Scene&)>;
  explicit FunctionBlueprint(Builder build) : build_(std::move(build)) {}
  std::vector<eng::SceneObject*> Build(eng::Scene& scene) const override { return build_(scene); }
  const std::string& Source() const override { return source_; }

 private:
  Builder build_;
  std::string source_ = "test";
};

// A sprite of that size in world units (100 px a unit), with no file behind it.
eng::SpriteRef SpriteOfSize(float width, float height);

}  // namespace game_test
