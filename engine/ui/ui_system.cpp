#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_display.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/internal/key_focus.h"
#include "engine/ui/internal/ui_draw.h"
#include "engine/ui/internal/ui_draw_list.h"
#include "engine/ui/internal/ui_screen.h"
#include "engine/ui/panel.h"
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
  AnswerPanelCommands(engine);
}

void UiSystem::AnswerPanelCommands(Engine& engine) {
  if (InputQueue* input = engine.FindService<InputQueue>()) {
    focus_->AnswerCommands(*input, engine, *list_);
  }
}

float UiSystem::DeltaScale(const PlayField& field) const {
  if (dragReferenceWidth_ <= 0.0f || field.size.x <= 0.0f) return 1.0f;
  return dragReferenceWidth_ / field.size.x;
}

float UiSystem::DragDeltaScale(const Engine& engine) const {
  return DeltaScale(UiField(engine));
}

void UiSystem::DeliverPointers(Engine& engine) {
  InputQueue* input = engine.FindService<InputQueue>();
  if (input == nullptr) return;
  const std::vector<PointerEvent>& events = input->TakePointerEvents();
  if (events.empty()) return;
  focus_->Hide();  // the mouse or a finger is in use
  const PlayField field = UiField(engine);
  router_.SetDeltaScale(DeltaScale(field));
  for (const PointerEvent& e : events) {
    // Window pixels to field pixels; the border round the field hits nothing.
    const Vec2 at = field.ToField(e.position);
    auto hit = [&] { return field.Contains(e.position) ? HitTest(engine, at) : nullptr; };
    switch (e.type) {
      case PointerEvent::Type::Down:
        router_.Down(e.pointerId, at, hit());
        break;
      case PointerEvent::Type::Move:
        router_.Move(e.pointerId, at);
        break;
      case PointerEvent::Type::Up:
        router_.Up(e.pointerId, at, hit());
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
  if (target == nullptr) {
    steerHeld_ = 0.0f;
    return;
  }
  // A turn to the other side starts from the tap speed again, as a new press would.
  if ((axis > 0.0f) != (steerSide_ > 0.0f)) steerHeld_ = 0.0f;
  steerSide_ = axis;
  const Canvas* canvas = Canvas::RootOf(target->Object());
  const Vec2 screen = UiScreenSize(engine);
  router_.SetDeltaScale(DeltaScale(UiField(engine)));
  if (!router_.IsDown(kSteerPointerId)) {
    const RectTransform* rt = target->Object().GetComponent<RectTransform>();
    steerPosition_ = rt != nullptr ? Centre(rt->ScreenRectFor(screen)) : screen * 0.5f;
    steering_ = Ref<SteerTarget>(target);
    // The press goes to the target itself: an overlay above its centre must not take the steer.
    router_.Down(kSteerPointerId, steerPosition_, &target->Object());
  }
  const float scale = canvas != nullptr ? canvas->ScaleFactorFor(screen) : 1.0f;
  const float clamped = std::clamp(axis, -1.0f, 1.0f);
  steerPosition_.x += clamped * target->PixelsPerFrameAfter(steerHeld_) * scale;
  router_.Move(kSteerPointerId, steerPosition_);
  steerHeld_ += engine.GetTime().deltaTime;
}

UiSystem::UiSystem()
    : list_(std::make_unique<UiDrawList>()), focus_(std::make_unique<KeyFocus>()) {}
UiSystem::~UiSystem() = default;

void UiSystem::Draw(Engine& engine) {
  Renderer* renderer = engine.FindService<Renderer>();
  if (renderer == nullptr) return;
  list_->Update(engine.GetScene(), UiScreenSize(engine));
  DrawUi(*renderer, *list_);
  focus_->Draw(*renderer, *list_);
}

Button* UiSystem::FocusedButton() const {
  return focus_->Focused();
}

SceneObject* UiSystem::HitTest(Engine& engine, Vec2 point) const {
  list_->Update(engine.GetScene(), UiScreenSize(engine));
  return list_->HitTest(point);
}

std::optional<ScreenRect> UiSystem::ScreenRectOf(SceneObject& object) const {
  std::optional<ScreenRect> rect = FieldRectOf(object);
  if (rect) {
    const Vec2 origin = UiField(object.GetScene().GetEngine()).origin;
    rect->x += origin.x;
    rect->y += origin.y;
  }
  return rect;
}

std::optional<ScreenRect> UiSystem::FieldRectOf(SceneObject& object) const {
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
