// Small fixtures for the core suites: a component that writes down every hook it hears, and a
// blueprint built from a function instead of a file.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/blueprint.h"
#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace eng::test {

class Recorder : public Component {
 public:
  explicit Recorder(std::vector<std::string>* log) : log_(log) {
    Expose("Ping", &Recorder::Ping);
    Expose("Add", &Recorder::Add);
  }
  void OnCreate() override { Write("create"); }
  void OnEnabled() override { Write("enable"); }
  void OnDisabled() override { Write("disable"); }
  void OnStart() override { Write("start"); }
  void OnFrame() override {
    if (logFrames) Write("frame");
  }
  void OnDestroyed() override { Write("destroyed"); }
  void Ping() { Write("ping"); }
  void Add(int n) { Write("add " + std::to_string(n)); }

  bool logFrames = false;
  int value = 0;  // a field a caller sets right after cloning

 private:
  void Write(const std::string& what) { log_->push_back(Object().Name() + ":" + what); }
  std::vector<std::string>* log_;
};

class FunctionBlueprint : public Blueprint {
 public:
  using Builder = std::function<std::vector<SceneObject*>(Scene&)>;
  explicit FunctionBlueprint(Builder build, std::string source = "test")
      : build_(std::move(build)), source_(std::move(source)) {}
  std::vector<SceneObject*> Build(Scene& scene) const override { return build_(scene); }
  const std::string& Source() const override { return source_; }

 private:
  Builder build_;
  std::string source_;
};

}  // namespace eng::test
