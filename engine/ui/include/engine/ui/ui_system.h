// UiSystem: pointer events for the UI at the start of the frame, the UI's drawing at its end.
//
// The app adds it after the renderer, so the UI draws over the world:
//
//   eng::UiSystem ui;
//   engine.AddSystem(ui);
//
// Pointer events come in window pixels; the UI lies in the play field (UiField), so each event is
// moved into the field's pixels first, and one on the border round the field hits nothing.
//
// BeginFrame takes the InputQueue service's pointer events, oldest first. A Down hit-tests the
// topmost raycast-target Image under the pointer (later siblings and children lie above earlier
// ones, canvases by sortingOrder) and the receiver (see PointerRouter) hears OnPointerDown; Moves
// drag that receiver; the Up goes to it too, and clicks its Button when released over it.
//
// Keys and gamepads steer through the same path: while the InputQueue's steering axis is off
// centre, a pointer of the UiSystem's own (kSteerPointerId) goes down at the centre of the first
// active SteerTarget, moves axis x its drag a frame x canvas scale pixels sideways every frame
// (the drag grows from the target's tap speed to its top speed while the axis is held one way),
// and goes up when the axis returns to 0 (or the target goes away).
//
// Then Submit, Back and the focus commands go to the open Panels (see Panel): the focus moves a
// ring among the buttons a finger could tap now (never one behind a modal panel), from the
// topmost panel's default button; Submit presses the focused button, else the topmost default
// button; Back presses the topmost close button. The ring hides when a pointer is used. With no
// panel open the focus commands stay in the queue (the arrow keys steer then).
//
// Draw draws every active canvas through the Renderer service, if there is one.
#pragma once

#include <memory>
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/play_field.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"
#include "engine/ui/pointer_router.h"

namespace eng {

class Button;
class InputQueue;
class KeyFocus;
class SteerTarget;
class UiDrawList;

class UiSystem : public System {
 public:
  static constexpr int kSteerPointerId = -1;

  UiSystem();
  ~UiSystem() override;

  void BeginFrame(Engine& engine) override;
  void Draw(Engine& engine) override;

  // Where an object is in the window, in the pixels of pointer events, for tools that tap "the
  // centre of the named object": a UI object by its RectTransform, a world object by its
  // SpriteDisplay's bounds through the main camera. nullopt when it is inactive or neither applies.
  std::optional<ScreenRect> ScreenRectOf(SceneObject& object) const;
  // The centre of ScreenRectOf(object): where a tap on the object lands.
  std::optional<Vec2> ScreenCentreOf(SceneObject& object) const;
  // Queues a tap on the object's centre (pointer `pointerId` down and up, taken by the next
  // BeginFrame), as a finger would. False, and nothing queued, when it is not on screen.
  bool TapCentre(SceneObject& object, InputQueue& input, int pointerId) const;
  // The same in play field pixels.
  std::optional<ScreenRect> FieldRectOf(SceneObject& object) const;
  // The topmost raycast target under a point of the play field, or nullptr.
  SceneObject* HitTest(Engine& engine, Vec2 point) const;

  // The button the focus ring is on, or nullptr while the ring is hidden.
  Button* FocusedButton() const;

  // Which pointers are down and what they pressed.
  const PointerRouter& Pointers() const { return router_; }

  // Measures drag deltas in pixels of a play field this wide instead of the field's own, so a
  // drag across the same share of the field (or the steering keys) moves the same in any window.
  // 0, the default, leaves them in field pixels.
  void SetDragReferenceWidth(float pixels) { dragReferenceWidth_ = pixels; }
  // What one pixel of pointer movement in the window counts as in a drag delta now.
  float DragDeltaScale(const Engine& engine) const;

 private:
  void DeliverPointers(Engine& engine);
  void Steer(Engine& engine);
  void AnswerPanelCommands(Engine& engine);
  float DeltaScale(const PlayField& field) const;

  // The UI tree kept between frames; hit tests bring it up to date too.
  mutable std::unique_ptr<UiDrawList> list_;
  std::unique_ptr<KeyFocus> focus_;

  PointerRouter router_;
  Ref<SteerTarget> steering_;  // the target while the steering pointer is down
  Vec2 steerPosition_;
  float steerHeld_ = 0.0f;  // seconds the axis has been held to one side
  float steerSide_ = 0.0f;  // the axis of the last steered frame
  float dragReferenceWidth_ = 0.0f;
};

}  // namespace eng
