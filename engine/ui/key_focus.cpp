#include "engine/ui/internal/key_focus.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "engine/ui/internal/ui_draw_list.h"
#include "engine/ui/internal/ui_screen.h"

namespace eng {
namespace {

bool AnswersKeys(Command c) {
  return c != Command::Pause && c != Command::ToggleFullscreen && c != Command::Screenshot;
}

std::optional<FocusMove> MoveOf(Command c) {
  switch (c) {
    case Command::FocusNext:
      return FocusMove::Next;
    case Command::FocusPrevious:
      return FocusMove::Previous;
    case Command::FocusLeft:
      return FocusMove::Left;
    case Command::FocusRight:
      return FocusMove::Right;
    case Command::FocusUp:
      return FocusMove::Up;
    case Command::FocusDown:
      return FocusMove::Down;
    default:
      return std::nullopt;
  }
}

bool IsInside(const SceneObject* object, const SceneObject& ancestor) {
  for (; object != nullptr; object = object->Parent()) {
    if (object == &ancestor) return true;
  }
  return false;
}

// The object whose Button a tap on `hit` would reach: itself or its nearest ancestor with one.
const SceneObject* ButtonOwner(const SceneObject* hit) {
  for (; hit != nullptr; hit = hit->Parent()) {
    if (hit->GetComponent<Button>() != nullptr) return hit;
  }
  return nullptr;
}

Vec2 Centre(const ScreenRect& r) {
  return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

}  // namespace

void KeyFocus::AnswerCommands(InputQueue& input, Engine& engine, UiDrawList& list) {
  const std::vector<Command>& queued = input.QueuedCommands();
  if (!shown_ && std::none_of(queued.begin(), queued.end(), AnswersKeys)) return;
  Collect(engine, list);
  for (std::size_t i = 0; i < input.QueuedCommands().size();) {
    const Command command = input.QueuedCommands()[i];
    if (!AnswersKeys(command) || !Answer(command)) {
      ++i;
      continue;
    }
    input.DropCommand(i);
    Collect(engine, list);  // a press may open or close panels before the next is answered
  }
}

void KeyFocus::Collect(Engine& engine, UiDrawList& list) {
  items_.clear();
  openPanels_.clear();
  topmost_ = nullptr;
  const std::vector<UiElement>& elements = list.Update(engine.GetScene(), UiScreenSize(engine));
  for (const UiElement& e : elements) {
    Button* button = e.object->GetComponent<Button>();
    if (button == nullptr || !button->AcceptsTaps() || e.rect.w <= 0.0f || e.rect.h <= 0.0f) {
      continue;
    }
    if (ButtonOwner(list.HitTest(Centre(e.rect))) == e.object) items_.push_back({button, e.rect});
  }
  for (const UiElement& e : elements) {
    Panel* panel = e.object->GetComponent<Panel>();
    if (panel == nullptr || !panel->Enabled()) continue;
    // Before its start-up a panel may still show what start-up hides (a new scene's first
    // frame): it answers from its second frame on, unless it is modal.
    auto takesTaps = [](const Button* b) { return b != nullptr && b->AcceptsTaps(); };
    const bool open =
        panel->Modal() || (panel->Started() &&
                           (takesTaps(panel->DefaultButton()) || takesTaps(panel->CloseButton()) ||
                            std::any_of(items_.begin(), items_.end(), [&](const FocusItem& i) {
                              return IsInside(&i.button->Object(), *e.object);
                            })));
    if (open) openPanels_.push_back(panel);
  }
  topmost_ = openPanels_.empty() ? nullptr : openPanels_.back();
  if (topmost_ != nullptr && topmost_->Modal()) {
    std::erase_if(items_, [&](const FocusItem& i) {
      return !IsInside(&i.button->Object(), topmost_->Object());
    });
  }
  SortInScreenOrder(items_);
  if (shown_) Refocus();
}

void KeyFocus::Refocus() {
  auto indexOf = [&](const Button* b) -> std::optional<std::size_t> {
    const auto at = std::find_if(items_.begin(), items_.end(),
                                 [&](const FocusItem& i) { return b != nullptr && i.button == b; });
    if (at == items_.end()) return std::nullopt;
    return static_cast<std::size_t>(at - items_.begin());
  };
  auto isItem = [&](const Button* b) { return indexOf(b).has_value(); };
  const bool samePanel = focusPanel_.Get() == topmost_;
  if (const auto at = indexOf(focused_.Get()); samePanel && at) {
    focusRect_ = items_[*at].rect;
    return;
  }
  const bool hadFocus = focused_.Get() != nullptr;
  focusPanel_ = Ref<Panel>(topmost_);
  focused_ = Ref<Button>();
  if (topmost_ == nullptr || items_.empty()) return;
  if (samePanel) {
    // The focused button went (chosen, it takes no more taps): the next one after its place.
    const Vec2 was = Centre(focusRect_);
    const auto after = std::find_if(items_.begin(), items_.end(), [&](const FocusItem& i) {
      const Vec2 c = Centre(i.rect);
      const bool sameRow = std::abs(c.y - was.y) <= focusRect_.h * 0.5f;
      return sameRow ? c.x > was.x : c.y > was.y;
    });
    focused_ = Ref<Button>(after != items_.end() ? after->button : items_.back().button);
    focusRect_ = after != items_.end() ? after->rect : items_.back().rect;
    return;
  }
  // A ring that had nowhere to be (just shown, or back from a run) starts on the topmost default
  // button (game over's Replay under the upgrade bar that opens with it); one the player moved
  // into a newly opened panel goes into it, to its default button or else its first.
  Button* start = isItem(topmost_->DefaultButton()) ? topmost_->DefaultButton() : nullptr;
  for (auto it = openPanels_.rbegin(); !hadFocus && start == nullptr && it != openPanels_.rend();
       ++it) {
    if (isItem((*it)->DefaultButton())) start = (*it)->DefaultButton();
    if ((*it)->Modal()) break;
  }
  if (start == nullptr) {
    const auto first = std::find_if(items_.begin(), items_.end(), [&](const FocusItem& i) {
      return IsInside(&i.button->Object(), topmost_->Object());
    });
    start = first != items_.end() ? first->button : items_.front().button;
  }
  focused_ = Ref<Button>(start);
  focusRect_ = items_[*indexOf(start)].rect;
}

bool KeyFocus::Answer(Command command) {
  if (const std::optional<FocusMove> move = MoveOf(command)) return Move(*move);
  if (command == Command::Submit) {
    if (Button* focused = Focused(); focused != nullptr && focused->AcceptsTaps()) {
      focused->Click();
      return true;
    }
    return PressPanelButton([](const Panel& p) { return p.DefaultButton(); });
  }
  return PressPanelButton([](const Panel& p) { return p.CloseButton(); });
}

bool KeyFocus::PressPanelButton(Button* (*pick)(const Panel&)) {
  for (auto it = openPanels_.rbegin(); it != openPanels_.rend(); ++it) {
    Panel& panel = **it;
    if (Button* button = pick(panel);
        panel.Started() && button != nullptr && button->AcceptsTaps()) {
      button->Click();
      return true;
    }
    if (panel.Modal()) return true;  // nothing behind a modal panel hears it
  }
  return false;
}

bool KeyFocus::Move(FocusMove move) {
  if (topmost_ == nullptr) return false;  // nothing open: the keys steer
  if (!shown_) {
    shown_ = true;
    focusPanel_ = Ref<Panel>();
    focused_ = Ref<Button>();
    Refocus();
    return true;
  }
  const auto at = std::find_if(items_.begin(), items_.end(),
                               [&](const FocusItem& i) { return i.button == focused_.Get(); });
  if (at == items_.end()) return true;
  const FocusItem& to =
      items_[MoveFocus(items_, static_cast<std::size_t>(at - items_.begin()), move)];
  focused_ = Ref<Button>(to.button);
  focusRect_ = to.rect;
  return true;
}

void KeyFocus::Draw(Renderer& renderer, const UiDrawList& list) const {
  const Button* focused = Focused();
  if (focused == nullptr) return;
  for (const UiElement& e : list.Elements()) {
    if (e.object != &focused->Object()) continue;
    // Round the button as drawn (a pop-in scales it), a dark edge outside a bright band so the
    // ring reads on light and dark art alike.
    const Vec2 c = Centre(e.rect);
    const float w = e.rect.w * e.localScale, h = e.rect.h * e.localScale;
    const float unit = std::max(e.canvasScale, 0.25f);
    const float gap = 8.0f * unit, band = 11.0f * unit, edge = 4.0f * unit;
    auto ring = [&](float inset, float thickness, Color color) {
      const ScreenRect outer{c.x - w * 0.5f - inset, c.y - h * 0.5f - inset, w + 2.0f * inset,
                             h + 2.0f * inset};
      renderer.FillScreenRect({outer.x, outer.y, outer.w, thickness}, color);
      renderer.FillScreenRect({outer.x, outer.y + outer.h - thickness, outer.w, thickness}, color);
      renderer.FillScreenRect({outer.x, outer.y + thickness, thickness, outer.h - 2.0f * thickness},
                              color);
      renderer.FillScreenRect({outer.x + outer.w - thickness, outer.y + thickness, thickness,
                               outer.h - 2.0f * thickness},
                              color);
    };
    ring(gap + band + edge, band + 2.0f * edge, {27, 31, 59, 230});
    ring(gap + band, band, {255, 210, 63, 255});
    return;
  }
}

}  // namespace eng
