// Fixtures for the animation suites: controllers read from JSON text as a content file would
// give them, and an engine running fixed 1/60 s frames.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/engine.h"

namespace eng::test {

// The controller of that JSON text; the located errors go to `errors`.
ControllerRef ReadController(const std::string& text, std::vector<eng::Error>& errors);
// The controller of that JSON text, which must read without errors.
ControllerRef Controller(const std::string& text);

class AnimTest : public ::testing::Test {
 protected:
  // An awake object at the root or under `parent`; `build` adds its components first.
  template <class Build>
  SceneObject& Spawn(std::string name, SceneObject* parent, Build build) {
    SceneObject& object = engine.GetScene().CreateObject(std::move(name), parent);
    build(object);
    SceneObject* batch[] = {&object};
    engine.GetScene().Awaken(batch);
    return object;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0f / 60.0f);
  }

  Engine engine;
};

}  // namespace eng::test
