// KeyFocus: the UiSystem's answer to Submit, Back and the focus commands, and the focus ring.
//
// The buttons keys can reach are those a finger can: active, taking taps, and the topmost
// raycast target at their own centre (a button under an open panel's backdrop is not one). Under
// a modal panel only the panel's own buttons are. The open panels are the enabled Panels that
// have such a button (or a default or close button taking taps), and every modal Panel active on
// screen; the topmost is the one drawn last.
//
// The ring is hidden until a focus command comes while a panel is open; it then shows on the
// default button of the topmost open panel that has one (not looking behind a modal panel), else
// on the topmost panel's first button in screen order, and moves from there. When the player's
// press opens a panel on top, the ring goes into it (its default button, else its first); when
// the focused button goes away (chosen, it takes no more taps) the ring takes the next one after
// its place. Any pointer event hides it (Hide); the next focus command shows it again.
//
// Submit presses the focused button while the ring shows, else the topmost open panel's default
// button; Back presses the topmost open panel's close button. A modal panel takes both even when
// it has no button to press: nothing behind it hears them. A command no panel answered stays in
// the queue for the app.
#pragma once

#ifndef SKYVOLLEY_ENG_UI_INTERNALS  // defined for eng_ui's own sources only
#error "private to eng_ui: use the public headers of engine/ui"
#endif

#include <vector>

#include "engine/core/input.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/focus_order.h"
#include "engine/ui/panel.h"

namespace eng {

class Engine;
class Renderer;
class UiDrawList;

class KeyFocus {
 public:
  // Answers the queued commands in order; `list` must be up to date for the frame.
  void AnswerCommands(InputQueue& input, Engine& engine, UiDrawList& list);
  void Hide() { shown_ = false; }
  // Draws the ring round the focused button, as laid out in `list`.
  void Draw(Renderer& renderer, const UiDrawList& list) const;

  bool Shown() const { return shown_ && focused_.Get() != nullptr; }
  Button* Focused() const { return shown_ ? focused_.Get() : nullptr; }

 private:
  // Brings items_ and topmost_ up to date with the screen, and the focus with them.
  void Collect(Engine& engine, UiDrawList& list);
  void Refocus();
  bool Answer(Command command);
  bool PressPanelButton(Button* (*pick)(const Panel&));
  bool Move(FocusMove move);

  std::vector<FocusItem> items_;    // in screen order
  std::vector<Panel*> openPanels_;  // bottom to top
  Panel* topmost_ = nullptr;
  Ref<Button> focused_;
  Ref<Panel> focusPanel_;  // the topmost panel when the focus was placed
  ScreenRect focusRect_;   // where the focused button lies
  bool shown_ = false;
};

}  // namespace eng
