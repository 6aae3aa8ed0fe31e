#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_display.h"
#include "engine/ui/canvas.h"
#include "engine/ui/internal/ui_draw.h"
#include "engine/ui/internal/ui_screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/steer_target.h"
#include "engine/ui/ui_tree.h"

namespace eng {
namespace {

SteerTarget* FirstActiveSteerTarget(Scene& scene) {
  for (SceneObject* object : scene.Objects()) {
    if (!object->ActiveInHierarchy()) continue;
    for (SteerTarget* target : object->GetComponents<SteerTarget>()) {
      if (target->IsActiveAndEnabled()) return target;
    }
  }
  return nullptr;
}

Vec2 Centre(const ScreenRect& r) {
  return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

}  // namespace

void UiSystem::BeginFrame(Engine& engine) {
  DeliverPointers(engine);
  Steer(engine);
}

void UiSystem::DeliverPointers(Engine& engine) {
  InputQueue* input = engine.FindService<InputQueue>();
  if (input == nullptr) return;
  const std::vector<PointerEvent>& events = input->TakePointerEvents();
  if (events.empty()) return;
  for (const PointerEvent& e : events) {
    switch (e.type) {
      case PointerEvent::Type::Down:
        router_.Down(e.pointerId, e.position, HitTest(engine, e.position));
        break;
      case PointerEvent::Type::Move:
        router_.Move(e.pointerId, e.position);
        break;
      case PointerEvent::Type::Up:
        router_.Up(e.pointerId, e.position, HitTest(engine, e.position));
        break;
    }
  }
}

void UiSystem::Steer(Engine& engine) {
  const InputQueue* input = engine.FindService<InputQueue>();
  const float axis = input != nullptr ? input->Steer().axis : 0.0f;
  SteerTarget* target = axis != 0.0f ? FirstActiveSteerTarget(engine.GetScene()) : nullptr;
  // Let go when the axis is back at 0 or the target changed or went away.
  if (router_.IsDown(kSteerPointerId) && (target == nullptr || steering_.Get() != target)) {
    SceneObject* still = steering_.Get() != nullptr ? &steering_->Object() : nullptr;
    router_.Up(kSteerPointerId, steerPosition_, still);
    steering_ = Ref<SteerTarget>();
  }
  if (target == nullptr) return;
  const Canvas* canvas = Canvas::RootOf(target->Object());
  const Vec2 screen = UiScreenSize(engine);
  if (!router_.IsDown(kSteerPointerId)) {
    const RectTransform* rt = target->Object().GetComponent<RectTransform>();
    steerPosition_ = rt != nullptr ? Centre(rt->ScreenRectFor(screen)) : screen * 0.5f;
    steering_ = Ref<SteerTarget>(target);
    // The press goes to the target itself: an overlay above its centre must not take the steer.
    router_.Down(kSteerPointerId, steerPosition_, &target->Object());
  }
  const float scale = canvas != nullptr ? canvas->ScaleFactorFor(screen) : 1.0f;
  const float clamped = std::clamp(axis, -1.0f, 1.0f);
  steerPosition_.x += clamped * target->PixelsPerFrame() * scale;
  router_.Move(kSteerPointerId, steerPosition_);
}

void UiSystem::Draw(Engine& engine) {
  Renderer* renderer = engine.FindService<Renderer>();
  if (renderer == nullptr) return;
  DrawUi(*renderer, CollectUi(engine.GetScene(), UiScreenSize(engine)));
}

SceneObject* UiSystem::HitTest(Engine& engine, Vec2 point) const {
  return eng::HitTest(CollectUi(engine.GetScene(), UiScreenSize(engine)), point);
}

std::optional<ScreenRect> UiSystem::ScreenRectOf(SceneObject& object) const {
  if (!object.ActiveInHierarchy()) return std::nullopt;
  Engine& engine = object.GetScene().GetEngine();
  if (Canvas::RootOf(object) != nullptr) {
    if (const auto* rt = object.GetComponent<RectTransform>()) {
      return rt->ScreenRectFor(UiScreenSize(engine));
    }
    if (object.GetComponent<Canvas>() != nullptr) {
      const Vec2 screen = UiScreenSize(engine);
      return ScreenRect{0.0f, 0.0f, screen.x, screen.y};
    }
  }
  const SpriteDisplay* display = object.GetComponent<SpriteDisplay>();
  const Camera* camera = Camera::Main(object.GetScene());
  if (display == nullptr || camera == nullptr) return std::nullopt;
  const Vec2 bounds = display->Bounds();
  const Vec3 scale = object.LossyScale();
  const Vec3 centre = object.Position();
  const Vec3 half{std::abs(bounds.x * scale.x) * 0.5f, std::abs(bounds.y * scale.y) * 0.5f, 0.0f};
  const Vec2 topLeft = camera->WorldToScreen({centre.x - half.x, centre.y + half.y, centre.z});
  const Vec2 bottomRight = camera->WorldToScreen({centre.x + half.x, centre.y - half.y, centre.z});
  return ScreenRect{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

std::optional<Vec2> UiSystem::ScreenCentreOf(SceneObject& object) const {
  const std::optional<ScreenRect> rect = ScreenRectOf(object);
  if (!rect) return std::nullopt;
  return Vec2{rect->x + rect->w * 0.5f, rect->y + rect->h * 0.5f};
}

bool UiSystem::TapCentre(SceneObject& object, InputQueue& input, int pointerId) const {
  const std::optional<Vec2> centre = ScreenCentreOf(object);
  if (!centre) return false;
  input.Push({PointerEvent::Type::Down, pointerId, *centre});
  input.Push({PointerEvent::Type::Up, pointerId, *centre});
  return true;
}

}  // namespace eng
