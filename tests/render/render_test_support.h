// Fixtures for the render suites: a headless display with a renderer registered on an engine,
// objects made in code, and pixel probes of the drawn frame.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/display.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace eng::test {

// A fixture file of tests/fixtures/render.
std::filesystem::path RenderFixture(const std::string& name);
// Where a suite's screenshots go (a folder under the system's temp dir, made on first use).
std::filesystem::path ShotPath(const std::string& name);

// An awake object at the root of the scene; `build` adds its components before it wakes.
template <class Build>
SceneObject& Spawn(Scene& scene, std::string name, Vec3 position, Build build) {
  SceneObject& object = scene.CreateObject(std::move(name));
  object.SetPosition(position);
  build(object);
  SceneObject* batch[] = {&object};
  scene.Awaken(batch);
  return object;
}

// A Renderer drawing on `display`, registered on `engine`, whose scene gets a main camera at the
// origin over a black clear (`camera`).
std::unique_ptr<Renderer> RenderOn(Display& display, Engine& engine, Camera*& camera);

// A headless window of width x height output pixels, an engine whose scene has a main camera at
// the origin, and a Renderer drawing it.
class HeadlessRender : public ::testing::Test {
 protected:
  static constexpr int kWidth = 200;
  static constexpr int kHeight = 400;

  HeadlessRender();
  void SetUp() override;

  // Runs one frame (update and draw).
  void Frame();
  // The colour of one pixel of what the frame shows.
  Color PixelAt(int x, int y) const;
  // Saves the frame for a person to look at.
  void Save(const std::string& name) const;

  Display display;
  Result<> opened;
  Engine engine;
  std::unique_ptr<Renderer> renderer;
  Camera* camera = nullptr;
};

// Channels within `tolerance` of each other (smooth sampling blurs edges by a step or two).
::testing::AssertionResult Near(Color actual, Color expected, int tolerance = 3);

}  // namespace eng::test
