#include "tests/ui/ui_test_support.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace eng::test {

PointerLog::PointerLog(std::vector<std::string>* log) : log_(log) {
  Expose("Click", &PointerLog::Click);
  Expose("ClickWith", &PointerLog::ClickWith);
}

void PointerLog::OnPointerDown(const PointerEventData& e) {
  Write("down " + Point(e.position));
}

void PointerLog::OnPointerUp(const PointerEventData& e) {
  Write("up " + Point(e.position));
}

void PointerLog::OnDrag(const PointerEventData& e) {
  Write("drag " + Point(e.delta));
}

void PointerLog::Click() {
  Write("click");
}

void PointerLog::ClickWith(int n) {
  Write("click " + std::to_string(n));
}

void PointerLog::Write(const std::string& what) {
  log_->push_back(Object().Name() + " " + what);
}

std::string Point(Vec2 p) {
  return std::to_string(std::lround(p.x)) + "," + std::to_string(std::lround(p.y));
}

::testing::AssertionResult RectNear(const ScreenRect& a, const ScreenRect& e) {
  constexpr float kTolerance = 0.01f;
  if (std::fabs(a.x - e.x) < kTolerance && std::fabs(a.y - e.y) < kTolerance &&
      std::fabs(a.w - e.w) < kTolerance && std::fabs(a.h - e.h) < kTolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "rect (" << a.x << ", " << a.y << ", " << a.w << " x " << a.h << "), expected (" << e.x
         << ", " << e.y << ", " << e.w << " x " << e.h << ")";
}

UiTest::UiTest() {
  engine.SetService<InputQueue>(&input);
  engine.AddSystem(ui);
}

SceneObject& UiTest::MakeCanvas(std::string name, Vec2 reference, int sortingOrder) {
  SceneObject& object = engine.GetScene().CreateObject(std::move(name));
  Canvas& canvas = object.AddComponent<Canvas>();
  canvas.SetReferenceResolution(reference);
  canvas.SetSortingOrder(sortingOrder);
  object.AddComponent<RectTransform>();
  dormant_.push_back(&object);
  return object;
}

SceneObject& UiTest::Box(std::string name, SceneObject& parent, float x, float y, float w,
                         float h) {
  SceneObject& object = engine.GetScene().CreateObject(std::move(name), &parent);
  auto& rt = object.AddComponent<RectTransform>();
  rt.SetAnchorMin({0.0f, 1.0f});
  rt.SetAnchorMax({0.0f, 1.0f});
  rt.SetPivot({0.0f, 1.0f});
  rt.SetAnchoredPosition({x, -y});
  rt.SetSizeDelta({w, h});
  dormant_.push_back(&object);
  return object;
}

SceneObject& UiTest::Panel(std::string name, SceneObject& parent, float x, float y, float w,
                           float h) {
  SceneObject& object = Box(std::move(name), parent, x, y, w, h);
  object.AddComponent<Image>();
  return object;
}

void UiTest::Wake() {
  engine.GetScene().Awaken(dormant_);
  dormant_.clear();
}

void UiTest::Press(Vec2 at, int pointer) {
  input.Push({PointerEvent::Type::Down, pointer, at});
}

void UiTest::MoveTo(Vec2 at, int pointer) {
  input.Push({PointerEvent::Type::Move, pointer, at});
}

void UiTest::Release(Vec2 at, int pointer) {
  input.Push({PointerEvent::Type::Up, pointer, at});
}

void UiTest::Frame() {
  engine.RunFrame(1.0f / 60.0f);
}

}  // namespace eng::test
