// Fixtures for the UI suites: an engine with an input queue and a UiSystem as the app sets them
// up, UI trees built in code, and a component that writes down the pointer events it hears.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_system.h"

namespace eng::test {

// Writes "name down x,y", "name drag dx,dy", "name up x,y" for the pointer events its object
// hears, and "name click" / "name click N" when a button binding calls it.
class PointerLog : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public DragHandler {
 public:
  explicit PointerLog(std::vector<std::string>* log);
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;

 private:
  void Click();
  void ClickWith(int n);
  void Write(const std::string& what);
  std::vector<std::string>* log_;
};

// "x,y" with the coordinates rounded to whole pixels.
std::string Point(Vec2 p);
::testing::AssertionResult RectNear(const ScreenRect& actual, const ScreenRect& expected);

// With no Renderer or Platform registered, the UI lays out for a 1080 x 1920 screen.
class UiTest : public ::testing::Test {
 protected:
  UiTest();

  // A canvas object at the root; not awake until Wake().
  SceneObject& MakeCanvas(std::string name, Vec2 reference = {1080.0f, 1920.0f},
                          int sortingOrder = 0);
  // An element `w` x `h` canvas units whose top left corner is (x, y) units right of and below
  // its parent's top left corner.
  SceneObject& Box(std::string name, SceneObject& parent, float x, float y, float w, float h);
  // A Box with a raycast-target Image.
  SceneObject& Panel(std::string name, SceneObject& parent, float x, float y, float w, float h);
  // Awakens everything made since the last call, in creation order.
  void Wake();

  void Press(Vec2 at, int pointer = 0);
  void MoveTo(Vec2 at, int pointer = 0);
  void Release(Vec2 at, int pointer = 0);
  // Runs one 1/60 s frame, in which the UiSystem takes the queued events.
  void Frame();

  std::vector<std::string> log;  // outlives the engine
  InputQueue input;
  UiSystem ui;
  Engine engine;

 private:
  std::vector<SceneObject*> dormant_;
};

}  // namespace eng::test
