#include "app/key_table.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/platform/keys.h"

namespace skyvolley {
namespace {

using eng::Command;

constexpr float kStickDeadZone = 0.25f;
constexpr float kStickFocusMove = 0.5f;  // how far a stick goes before it moves the focus
constexpr int kSteerKeys[4] = {eng::scancode::kLeft, eng::scancode::kA, eng::scancode::kRight,
                               eng::scancode::kD};

struct Binding {
  int code = 0;  // an eng::key or an eng::pad code
  Command command{};
  bool repeats = false;  // a held key's auto-repeat asks again
};

constexpr Binding kKeyCommands[] = {
    {eng::key::kLeft, Command::FocusLeft, true},
    {eng::key::kRight, Command::FocusRight, true},
    {eng::key::kUp, Command::FocusUp, true},
    {eng::key::kDown, Command::FocusDown, true},
    {eng::key::kEscape, Command::Back},
    {eng::key::kReturn, Command::Submit},
    {eng::key::kKeypadEnter, Command::Submit},
    {eng::key::kSpace, Command::Submit},
    {eng::key::kP, Command::Pause},
    {eng::key::kF11, Command::ToggleFullscreen},
    {eng::key::kF12, Command::Screenshot},
};

constexpr Binding kPadCommands[] = {
    {eng::pad::kB, Command::Back},
    {eng::pad::kA, Command::Submit},
    {eng::pad::kStart, Command::Pause},
    {eng::pad::kDpadLeft, Command::FocusLeft},
    {eng::pad::kDpadRight, Command::FocusRight},
    {eng::pad::kDpadUp, Command::FocusUp},
    {eng::pad::kDpadDown, Command::FocusDown},
};

float PadSteer(const std::vector<eng::PadState>& pads) {
  float axis = 0.0f;
  for (const eng::PadState& pad : pads) {
    const int dpad = static_cast<int>(pad.dpadRight) - static_cast<int>(pad.dpadLeft);
    if (dpad != 0) return static_cast<float>(dpad);
    const float stick = pad.leftStick.x;
    if (std::abs(stick) > kStickDeadZone && std::abs(stick) > std::abs(axis)) axis = stick;
  }
  return std::clamp(axis, -1.0f, 1.0f);
}

// The focus move of the stick pushed furthest past half way, if one is.
std::optional<Command> StickFocusMove(const std::vector<eng::PadState>& pads) {
  eng::Vec2 furthest;
  for (const eng::PadState& pad : pads) {
    const eng::Vec2 s = pad.leftStick;
    if (std::max(std::abs(s.x), std::abs(s.y)) >
        std::max(std::abs(furthest.x), std::abs(furthest.y)))
      furthest = s;
  }
  if (std::max(std::abs(furthest.x), std::abs(furthest.y)) <= kStickFocusMove) return std::nullopt;
  if (std::abs(furthest.x) >= std::abs(furthest.y)) {
    return furthest.x > 0.0f ? Command::FocusRight : Command::FocusLeft;
  }
  return furthest.y > 0.0f ? Command::FocusDown : Command::FocusUp;
}

}  // namespace

void KeyTable::Take(const eng::ButtonEvent& button, eng::InputQueue& input) {
  if (button.device == eng::ButtonEvent::Device::Keyboard) {
    TakeKey(button, input);
  } else {
    TakePadButton(button, input);
  }
}

void KeyTable::TakeKey(const eng::ButtonEvent& key, eng::InputQueue& input) {
  for (int i = 0; i < 4; ++i) {
    if (kSteerKeys[i] == key.scancode) steerKeys_[i] = key.down;
  }
  if (!key.down) return;
  if (key.code == eng::key::kTab) {
    input.PushCommand(key.shift ? Command::FocusPrevious : Command::FocusNext);
    return;
  }
  for (const Binding& b : kKeyCommands) {
    // Moving the focus again while a key is held walks a row of buttons; nothing else repeats.
    if (b.code == key.code && (b.repeats || !key.repeat)) input.PushCommand(b.command);
  }
}

void KeyTable::TakePadButton(const eng::ButtonEvent& button, eng::InputQueue& input) {
  if (!button.down) return;
  for (const Binding& b : kPadCommands) {
    if (b.code == button.code) input.PushCommand(b.command);
  }
}

void KeyTable::Steer(const std::vector<eng::PadState>& pads, eng::InputQueue& input) {
  const std::optional<Command> stick = StickFocusMove(pads);
  if (stick && !stickOut_) input.PushCommand(*stick);
  stickOut_ = stick.has_value();

  const int left = (steerKeys_[0] || steerKeys_[1]) ? 1 : 0;
  const int right = (steerKeys_[2] || steerKeys_[3]) ? 1 : 0;
  const float keyAxis = static_cast<float>(right - left);
  input.SetSteer({keyAxis != 0.0f ? keyAxis : PadSteer(pads)});
}

void PumpInput(eng::Display& display, KeyTable& keys, eng::InputQueue& input,
               eng::WindowState& window) {
  display.PumpEvents(input, window);
  for (const eng::ButtonEvent& button : display.Buttons()) keys.Take(button, input);
  keys.Steer(display.Pads(), input);
}

}  // namespace skyvolley
